#!/usr/bin/python3
"""Il creatore della raccolta di Bolmarindo: aggiunge parole, controlla una cartella, ricostruisce la raccolta."""

import argparse
import errno
import functools
import os
import subprocess
import sys

import adding
import checker
import italiano
import lessons
import places
import rebuild
import sheet
import wordlist

HERE = os.path.dirname(os.path.abspath(__file__))
WORDS = os.path.join(HERE, "..", "words.txt")
CONTENT = os.path.join(HERE, "..", "..", "content")
# Installed with the game, the words are the user's collection; otherwise Parole here.
INSTALLED = places.installed_data(HERE)


def words_to_read(given):
    if given:
        return given
    return places.words_in_use(INSTALLED, os.environ) if INSTALLED else "Parole"


def words_to_write(given):
    if given:
        return given
    return places.prepare_user_words(INSTALLED, os.environ) if INSTALLED else "Parole"


def write_reason(error):
    """Why a folder could not be written, in Italian."""
    if error.errno in (errno.ENOSPC, errno.EFBIG, errno.EDQUOT):
        return "il disco è pieno"
    if error.errno in (errno.EACCES, errno.EPERM, errno.EROFS):
        return "la cartella non si può scrivere"
    if error.errno == errno.ENOTDIR:
        return "al posto di una cartella c'è un file"
    return f"errore del sistema: {error.strerror}"


def copy_failure(error):
    """Why the user's collection could not be made, in Italian."""
    folder = places.user_words(os.environ)
    if error.errno in (errno.ENOTEMPTY, errno.EEXIST):
        reason = "la cartella contiene altre cartelle"
    else:
        reason = write_reason(error)
    return (f"Errore: non riesco a copiare le parole in uso nella raccolta personale {folder} ({reason}). "
            "La raccolta personale non è cambiata.")


def cmd_add(args):
    try:
        args.cartella = words_to_write(args.cartella)
    except OSError as e:
        return copy_failure(e)
    try:
        picture, sound = adding.add(args.immagine, args.nome, args.cartella, args.registrazione)
    except ValueError as e:
        return f"Errore: {e}."
    except FileNotFoundError as e:
        # A missing picture or recording, or a missing helper program (espeak-ng, sox, rsvg-convert).
        return f"Errore: non trovo {e.filename}."
    except subprocess.CalledProcessError as e:
        return f"Errore: {os.path.basename(e.cmd[0])} non è riuscito a preparare il file."
    except OSError as e:
        # Everything given was read and made: what failed is writing the word.
        return (f"Errore: non riesco a scrivere la parola in {args.cartella} ({write_reason(e)}). "
                "La cartella non è cambiata.")
    print(f"Aggiunti {picture} e {sound} in {args.cartella}.")
    return 0


def cmd_check(args):
    args.cartella = words_to_read(args.cartella)
    if not os.path.isdir(args.cartella):
        return f"Errore: la cartella {args.cartella} non esiste."
    placing = None
    if args.parole:
        try:
            entries = wordlist.read(args.parole)
        except OSError:
            return f"Errore: non riesco a leggere l'elenco di parole {args.parole}."
        except ValueError as e:
            return f"Errore: nell'elenco di parole {args.parole}, {e}."
        placing = functools.partial(lessons.folder_for, overrides=wordlist.overrides(entries))
    found = checker.check(args.cartella, placing)
    for f in found:
        print(f"{f.file}: {f.message}.")
    if found:
        print(f"Da sistemare: {len(found)}.")
        return 1
    print("Tutto in ordine.")
    return 0


def cmd_rebuild(args):
    try:
        entries = wordlist.read(args.parole)
    except OSError:
        return f"Errore: non riesco a leggere l'elenco di parole {args.parole}."
    except ValueError as e:
        return f"Errore: nell'elenco di parole {args.parole}, {e}."
    rebuild.rebuild(entries, args.contenuto)
    print(f"Raccolta ricostruita in {args.contenuto}.")
    return 0


def cmd_sheet(args):
    folder = words_to_read(args.cartella)
    lessons_in = checker.lesson_names(folder)
    if args.lezione is None:
        img = sheet.render(folder, args.premi, args.controllo, lessons=lessons_in)
    elif args.lezione in lessons_in:
        img = sheet.render(os.path.join(folder, args.lezione), args.premi, args.controllo, args.lezione)
    else:
        return f"Errore: in {folder} non c'è la lezione «{args.lezione}»."
    img.save(args.uscita)
    print(f"Foglio salvato in {args.uscita}.")
    return 0


def parser():
    p = argparse.ArgumentParser(prog="raccolta", description=__doc__)
    sub = p.add_subparsers(dest="comando", required=True, metavar="COMANDO")

    a = sub.add_parser("aggiungi", help="aggiunge una parola da un'immagine (PNG, JPEG, GIF, BMP, SVG)")
    a.add_argument("immagine", help="il file dell'immagine")
    a.add_argument("nome", help="la parola in due sillabe divise da un trattino, per esempio GAT-TO")
    a.add_argument("--registrazione", metavar="FILE.wav",
                   help="la voce registrata; senza, la parola è letta dalla sintesi vocale")
    a.add_argument("--cartella", help="la cartella delle parole (di solito: Parole; con il gioco installato "
                                      "la raccolta personale, che riceve prima una copia delle parole in uso)")
    a.set_defaults(run=cmd_add)

    c = sub.add_parser("controlla", help="controlla una cartella di parole e dice cosa non va")
    c.add_argument("cartella", nargs="?", help="la cartella (di solito: Parole, o le parole in uso del gioco installato)")
    c.add_argument("--parole", metavar="ELENCO",
                   help="l'elenco di parole della raccolta allegata: controlla anche che ogni parola stia nella "
                        "lezione data dalle sue sillabe, o in quella che l'elenco sceglie")
    c.set_defaults(run=cmd_check)

    r = sub.add_parser("ricostruisci", help="rifà tutta la raccolta allegata al gioco dall'elenco di parole")
    r.add_argument("--parole", default=WORDS, help="l'elenco di parole")
    r.add_argument("--contenuto", default=CONTENT, help="la cartella che riceve Parole e premi")
    r.set_defaults(run=cmd_rebuild)

    s = sub.add_parser("foglio", help="disegna tutte le carte e i palloncini in un'unica immagine PNG")
    s.add_argument("uscita", help="il file PNG da scrivere")
    s.add_argument("--cartella", help="la cartella delle parole (di solito: Parole, o quelle in uso del gioco installato)")
    s.add_argument("--lezione", help="disegna solo questa lezione della cartella, con il suo nome in cima; "
                                     "senza, le carte della cartella e poi quelle di ogni lezione")
    s.add_argument("--premi", help="la cartella dei palloncini")
    s.add_argument("--controllo", action="store_true",
                   help="carte e fondo di un colore vistoso, che mostra i buchi della trasparenza")
    s.set_defaults(run=cmd_sheet)
    return p


def main(argv=None):
    italiano.install()
    if INSTALLED:
        places.remove_stale_copies(os.environ)
    args = parser().parse_args(argv)
    return args.run(args)


if __name__ == "__main__":
    sys.exit(main())
