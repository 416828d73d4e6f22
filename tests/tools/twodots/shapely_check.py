#!/usr/bin/python3
# The outside check of two-dots levels with shapely: argv[1] is a folder of level files
# ("Twodots_Easy_1.json" ...), argv[2] the routes file (per line the level, the colour id, then
# the points x,y). For every level it prints one line per fault: an outline that is no simple
# valid polygon, a dot outside it or under 60 from its edges, two dots under 100 apart; a route
# that leaves the outline or comes under 30 from its edges, comes under 30 from another dot's rim
# (70 from its centre), or comes under 30 from another route (so routes neither cross nor touch).
# The last line is "checked N levels".
import json
import os
import sys

from shapely.geometry import LinearRing, LineString, Point, Polygon

DOT_OUTLINE, DOT_SPACING, RADIUS, CLEARANCE = 60, 100, 40, 30


def read_routes(path):
    routes = {}
    for line in open(path):
        words = line.split()
        if not words or words[0].startswith('#'):
            continue
        points = [tuple(float(v) for v in p.split(',')) for p in words[2:]]
        routes.setdefault(words[0], []).append((int(words[1]), points))
    return routes


def check(name, level, routes):
    faults = []
    corners = [(p['x'], p['y']) for p in level['towDotBoardData']['boardPos']]
    ring = LinearRing(corners)
    outline = Polygon(corners)
    if not ring.is_simple or not outline.is_valid:
        return [name + ': the outline is no simple polygon']
    dots = [(d['colorId'], Point(d['pos']['x'], d['pos']['y'])) for d in level['towDotNodeDatas']]
    for i, (_, p) in enumerate(dots):
        if not outline.contains(p) or outline.exterior.distance(p) < DOT_OUTLINE:
            faults.append('%s: dot %d lies outside the outline or under %d from it' % (name, i, DOT_OUTLINE))
        for j in range(i + 1, len(dots)):
            if p.distance(dots[j][1]) < DOT_SPACING:
                faults.append('%s: dots %d and %d are under %d apart' % (name, i, j, DOT_SPACING))
    lines = [(color, LineString(points)) for color, points in routes]
    if sorted(c for c, _ in lines) != sorted({c for c, _ in dots}):
        faults.append(name + ': the routes are not one per colour id')
    for k, (color, line) in enumerate(lines):
        if not outline.contains(line) or outline.exterior.distance(line) < CLEARANCE:
            faults.append('%s: route %d leaves the outline or comes under %d from it' % (name, color, CLEARANCE))
        for i, (other, p) in enumerate(dots):
            if other != color and line.distance(p) < RADIUS + CLEARANCE:
                faults.append('%s: route %d comes under %d from the rim of dot %d' % (name, color, CLEARANCE, i))
        for other, line2 in lines[k + 1:]:
            if line.intersects(line2) or line.distance(line2) < CLEARANCE:
                faults.append('%s: routes %d and %d cross, touch or come under %d apart' % (name, color, other, CLEARANCE))
    return faults


def main():
    folder, routes = sys.argv[1], read_routes(sys.argv[2])
    names = sorted(f[:-5] for f in os.listdir(folder) if f.startswith('Twodots_') and f.endswith('.json'))
    for name in names:
        with open(os.path.join(folder, name + '.json')) as f:
            level = json.load(f)
        for fault in check(name, level, routes.get(name, [])):
            print(fault)
    print('checked %d levels' % len(names))


if __name__ == '__main__':
    main()
