"""Italian for the texts that argparse writes itself (usage, help headings, errors).
argparse looks its texts up through its module-level gettext alias at every call, so
replacing that alias translates them without a compiled message catalogue."""

import argparse

TEXTS = {
    "usage: ": "uso: ",
    "positional arguments": "argomenti",
    "options": "opzioni",
    "show this help message and exit": "mostra questo aiuto ed esce",
    "%(prog)s: error: %(message)s\n": "%(prog)s: errore: %(message)s\n",
    "the following arguments are required: %s": "mancano questi argomenti: %s",
    "unrecognized arguments: %s": "argomenti non riconosciuti: %s",
    "invalid choice: %(value)r (choose from %(choices)s)": "comando sconosciuto: %(value)r (scegli tra %(choices)s)",
    "argument %(argument_name)s: %(message)s": "%(argument_name)s: %(message)s",
    "expected one argument": "manca il valore",
}


def install():
    argparse._ = lambda text: TEXTS.get(text, text)
