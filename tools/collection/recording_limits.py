"""What a recording of the collection may be, as the game judges it: a word or the praise phrase, a few
seconds of sound in a WAVE encoding the game decodes, whole. The same rule as the game's own
(src/platform/recording_rules.cpp), applied to a recording taken from outside before anything reads it."""

import os
import stat
import struct

MAX_SECONDS = 10
MIN_RATE = 8000
MAX_RATE = 96000
MAX_CHANNELS = 2
# Ten seconds of the widest samples allowed (96 kHz, stereo, 32 bits) and room for the headers.
MAX_BYTES = 8 * 1024 * 1024

PCM, MS_ADPCM, FLOAT, A_LAW, MU_LAW, IMA_ADPCM, EXTENSIBLE = 0x0001, 0x0002, 0x0003, 0x0006, 0x0007, 0x0011, 0xFFFE
FORMAT_BYTES = 16
EXTENSIBLE_BYTES = 40
ADPCM_FORMAT_BYTES = 20
# The header each channel's block starts with, and the samples it holds.
ADPCM_HEADERS = {IMA_ADPCM: (4, 1), MS_ADPCM: (7, 2)}

TOO_LARGE = f"è troppo grande (al massimo {MAX_BYTES // (1024 * 1024)} MB)"
DAMAGED = "è danneggiata o incompleta: il file non contiene quello che la sua intestazione dichiara"


def _blocks(fmt):
    """(bytes, frames, a cut last block allowed) of a block of the format; None for an encoding the game
    does not decode."""
    tag, channels, _, _, block, bits = struct.unpack_from("<HHIIHH", fmt)
    if tag == EXTENSIBLE:
        if len(fmt) < EXTENSIBLE_BYTES:
            return None
        tag = struct.unpack_from("<H", fmt, 24)[0]
        if tag not in (PCM, FLOAT):
            return None
    sizes = {PCM: (8, 16, 24, 32), FLOAT: (32,), A_LAW: (8,), MU_LAW: (8,)}
    if tag in sizes:
        if bits not in sizes[tag] or block != channels * (bits // 8):
            return None
        return block, 1, False
    if tag in ADPCM_HEADERS:
        header_bytes, in_header = ADPCM_HEADERS[tag]
        header = header_bytes * channels
        if bits != 4 or len(fmt) < ADPCM_FORMAT_BYTES or block <= header:
            return None
        return block, (block - header) * 2 // channels + in_header, True
    return None


def _judged(fmt, data_bytes):
    channels, rate = struct.unpack_from("<HI", fmt, 2)
    if not 1 <= channels <= MAX_CHANNELS:
        return f"ha {channels} canali: al massimo {MAX_CHANNELS}"
    if not MIN_RATE <= rate <= MAX_RATE:
        return f"ha una frequenza di {rate} Hz: il gioco fa sentire registrazioni da {MIN_RATE} a {MAX_RATE} Hz"
    blocks = _blocks(fmt)
    if blocks is None:
        return "è in una codifica che il gioco non sa far sentire (vanno bene PCM, mu-law, A-law e ADPCM)"
    block, frames_per_block, partial_last = blocks
    remainder = data_bytes % block
    if remainder and not partial_last:
        return DAMAGED
    frames = (data_bytes // block + (1 if remainder else 0)) * frames_per_block
    if frames == 0:
        return "non contiene suoni"
    if frames > MAX_SECONDS * rate:
        return (f"dura più di {MAX_SECONDS} secondi: una parola, o la frase di lode, "
                f"ne dura al massimo {MAX_SECONDS}")
    return None


def fault(data):
    """Why the bytes are no recording of the collection, in Italian after "la registrazione …"; None when
    they are one."""
    size = len(data)
    if size > MAX_BYTES:
        return TOO_LARGE
    if size < 12 or data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        return "non è un file WAVE"
    riff_end = 8 + struct.unpack_from("<I", data, 4)[0]
    fmt = None
    offset = 12
    while offset + 8 <= size:
        tag = data[offset:offset + 4]
        length = struct.unpack_from("<I", data, offset + 4)[0]
        body = offset + 8
        if length > size - body:
            return DAMAGED
        if tag == b"data":
            # An odd last chunk may lack its pad byte.
            if fmt is None or riff_end < body + length or riff_end > size + 1:
                return DAMAGED
            return _judged(fmt, length)
        if tag == b"fmt ":
            if fmt is not None or length < FORMAT_BYTES:
                return DAMAGED
            fmt = data[body:body + length]
        offset = body + length + (length & 1)
    return DAMAGED


def check(path):
    """Raises ValueError, with the reason in Italian, unless the file is a recording the collection takes;
    reads nothing of a file that is not an ordinary one, or too large."""
    name = os.path.basename(path)
    status = os.stat(path)
    if not stat.S_ISREG(status.st_mode):
        raise ValueError(f"la registrazione {name} non è un file")
    if status.st_size > MAX_BYTES:
        raise ValueError(f"la registrazione {name} {TOO_LARGE}")
    with open(path, "rb") as source:
        check_bytes(source.read(MAX_BYTES + 1), name)


def check_bytes(data, name):
    """Raises ValueError, with the reason in Italian, unless the bytes read from the file name are a
    recording the collection takes."""
    if len(data) > MAX_BYTES:
        raise ValueError(f"la registrazione {name} {TOO_LARGE}")
    reason = fault(data)
    if reason:
        raise ValueError(f"la registrazione {name} {reason}")
