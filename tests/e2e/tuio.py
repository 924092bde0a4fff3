#!/usr/bin/python3
"""Real touch from outside the program: TUIO 1.1 cursor bundles (/tuio/2Dcur
alive, set, fseq in OSC bundles) sent over UDP to 127.0.0.1, as a touch panel's
driver sends them to Qt's tuiotouch input plugin. Positions are given in
pixels of the focused window and sent as fractions of its size.
Usage: tuio.py free-port
           a UDP port that nothing listens on now
       tuio.py hold PORT SECONDS
           keeps the port taken for that long
       tuio.py drag PORT WIDTH HEIGHT X0 Y0 X1 Y1 [X0 Y0 X1 Y1 ...]
           one finger per four numbers, all pressed in the same frame at their
           first points, moved together in steps to their second points and
           lifted together in one frame"""
import socket
import struct
import sys
import time

STEPS = 10
FRAME_PAUSE = 0.03


def padded(data):
    return data + b"\0" * (4 - len(data) % 4)


def message(*arguments):
    tags = "," + "".join("s" if isinstance(a, str) else "f" if isinstance(a, float) else "i" for a in arguments)
    body = b""
    for a in arguments:
        if isinstance(a, str):
            body += padded(a.encode())
        elif isinstance(a, float):
            body += struct.pack(">f", a)
        else:
            body += struct.pack(">i", a)
    return padded(b"/tuio/2Dcur") + padded(tags.encode()) + body


def bundle(messages):
    # The time tag 1 means "at once".
    data = padded(b"#bundle") + struct.pack(">Q", 1)
    for m in messages:
        data += struct.pack(">i", len(m)) + m
    return data


class Panel:
    def __init__(self, port, width, height):
        self.address = ("127.0.0.1", port)
        self.size = (width, height)
        self.frame = 0
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)

    def send(self, fingers):
        """One frame: the fingers down ({id: (x, y)}), every other one lifted."""
        self.frame += 1
        messages = [message("alive", *sorted(fingers))]
        for finger, (x, y) in sorted(fingers.items()):
            messages.append(message("set", finger, x / self.size[0], y / self.size[1], 0.0, 0.0, 0.0))
        messages.append(message("fseq", self.frame))
        self.socket.sendto(bundle(messages), self.address)
        time.sleep(FRAME_PAUSE)


def drag(port, width, height, *numbers):
    paths = [tuple(int(v) for v in numbers[i:i + 4]) for i in range(0, len(numbers), 4)]
    panel = Panel(int(port), int(width), int(height))
    # Session ids as a driver gives them, never 0.
    ids = [10 + n for n in range(len(paths))]
    for step in range(STEPS + 1):
        panel.send({i: (x0 + (x1 - x0) * step / STEPS, y0 + (y1 - y0) * step / STEPS)
                    for i, (x0, y0, x1, y1) in zip(ids, paths)})
    panel.send({})


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        print(s.getsockname()[1])


def hold(port, seconds):
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("0.0.0.0", int(port)))
        time.sleep(float(seconds))


{"drag": drag, "free-port": free_port, "hold": hold}[sys.argv[1]](*sys.argv[2:])
