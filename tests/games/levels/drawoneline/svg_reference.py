#!/usr/bin/python3
# The outside reading of draw-in-one-line path strings: each line of stdin is one path string,
# parsed by svgelements. For every drawing segment (lines and cubic curves, Z ignored) it prints
# one line: "L" or "C", the start and end points, then the points at t = i / (n - 1) for the
# sample count n the game uses (30 for L, 20 for H and V, 21 for C), all as x y pairs in the path's
# own coordinates. A blank line ends each path.
import sys

from svgelements import Close, CubicBezier, Line, Move, Path


def samples(segment, n):
    return [segment.point(i / (n - 1)) for i in range(n)]


def main():
    for text in sys.stdin:
        text = text.strip()
        if not text:
            continue
        # The command letters of the drawing segments, in order, tell H and V from L.
        letters = [c for c in text if c.isalpha() and c not in "MZmz"]
        drawing = [s for s in Path(text) if not isinstance(s, (Move, Close))]
        if len(letters) != len(drawing):
            print("E segment count %d, commands %d" % (len(drawing), len(letters)))
            print()
            continue
        for letter, segment in zip(letters, drawing):
            if isinstance(segment, CubicBezier):
                kind, n = "C", 21
            elif isinstance(segment, Line):
                kind, n = "L", 30 if letter in "Ll" else 20
            else:
                print("E " + type(segment).__name__)
                continue
            points = [segment.start, segment.end] + samples(segment, n)
            print(kind + " " + " ".join("%.6f %.6f" % (p.x, p.y) for p in points))
        print()


if __name__ == "__main__":
    main()
