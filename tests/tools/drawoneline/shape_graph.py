#!/usr/bin/python3
# The outside reading of the draw-in-one-line table's graphs: each line of stdin is a row id, a tab
# and its path string. svgelements reads the drawing segments (Z ignored); a segment whose points
# all lie within 8 of its start is dropped, as the game drops it; the segment ends are joined into
# junctions (an end within 8 in both axes of a junction already made joins it, else it makes one),
# and networkx judges the multigraph. Per row it prints: the id, the edges, the junctions, and
# whether the graph is connected and has an Euler path (1 or 0).
import sys

import networkx as nx
from svgelements import Close, CubicBezier, Move, Path


def points(segment):
    n = 21 if isinstance(segment, CubicBezier) else 30
    return [segment.point(i / (n - 1)) for i in range(n)]


def main():
    for line in sys.stdin:
        line = line.rstrip("\n")
        if not line:
            continue
        row, text = line.split("\t", 1)
        segments = [s for s in Path(text) if not isinstance(s, (Move, Close))]
        junctions = []
        graph = nx.MultiGraph()

        def junction(p):
            for i, j in enumerate(junctions):
                if abs(p.x - j.x) < 8 and abs(p.y - j.y) < 8:
                    return i
            junctions.append(p)
            graph.add_node(len(junctions) - 1)
            return len(junctions) - 1

        edges = 0
        for s in segments:
            samples = points(s)
            start = samples[0]
            if abs(s.end - start) <= 8 and all(abs(p - start) < 8 for p in samples):
                continue
            graph.add_edge(junction(s.start), junction(s.end))
            edges += 1
        connected = graph.number_of_nodes() > 0 and nx.is_connected(graph)
        euler = connected and nx.has_eulerian_path(graph)
        print("%s %d %d %d %d" % (row, edges, len(junctions), int(connected), int(euler)))


if __name__ == "__main__":
    main()
