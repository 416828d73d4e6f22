#!/usr/bin/env python3
"""Writes the word-search level files res/wordsearch/search_<difficulty>_<language>.json.

Every file keeps its hand-made starter levels (1 to 3) as they stand and adds generated ones up
to --count. A generated level takes the words of one theme of themes_<language>.txt (the themes
take turns, in an order shuffled per file) and lays them into a grid:

    easy    6 x 6,   4 or 5 words of at most 6 letters, read right or down
    medium  8 x 8,   6 or 7 words of at most 8 letters, right, down and the two diagonals
                     going right
    hard   10 x 10,  8 to 10 words of at most 10 letters, in all eight directions

The free cells are drawn from the language's letter frequencies, and a grid is kept only when
every word occurs in it exactly once (no filler letter spells a word again). No word of a level
holds another or its reversal, and the list must fit the page's two rows at size 30 by an
estimate of the letter widths (the tests check the real fitting). The output depends only on
the inputs: each file has its own seeded generator.

    tools/wordsearch/generate.py [--count 100] [--out res/wordsearch]
"""

import argparse
import json
import random
import unicodedata
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
STARTER_LEVELS = 3
LANGUAGES = ("en", "es", "pt")

# (size, fewest words, most words, longest word, directions as (row step, column step))
RIGHT, DOWN, DOWN_RIGHT, UP_RIGHT = (0, 1), (1, 0), (1, 1), (-1, 1)
ALL_EIGHT = [(dr, dc) for dr in (-1, 0, 1) for dc in (-1, 0, 1) if (dr, dc) != (0, 0)]
DIFFICULTIES = {
    "easy": (6, 4, 5, 6, [RIGHT, DOWN]),
    "medium": (8, 6, 7, 8, [RIGHT, DOWN, DOWN_RIGHT, UP_RIGHT]),
    "hard": (10, 8, 10, 10, ALL_EIGHT),
}

# Letter frequencies in per mille, rounded (common letters of running text; accented letters as
# their own letters).
FREQUENCIES = {
    "en": "E127 T91 A82 O75 I70 N67 S63 H61 R60 D43 L40 C28 U28 M24 W24 F22 G20 Y20 P19 B15 V10 K8 J2 X2 Q1 Z1",
    "es": "E125 A115 O86 S79 R68 N67 I62 D58 L49 C46 T46 U39 M31 P25 B22 G17 V11 Y10 Q9 H7 F7 J5 Z5 Ó8 Í7 Á5 É4 Ñ3 Ú2 X2",
    "pt": "A130 E114 O102 S78 R65 I61 N50 D49 M47 U46 T43 C38 L28 P25 V16 G13 H12 Q12 B10 F10 Z5 J4 X2 Ã7 Ç5 É4 Á4 Í3 Ó3 Ê2 Õ2 Ô2 Â1 Ú1",
}

# The fitting estimate: a word's width at a font size, from a mean bold capital's width.
LIST_WIDTH = 940
WORD_GAP = 50
CHECK_SIZE = 30
LETTER_WIDTH = 0.82  # of the font size, a little over the mean of bold capitals


def read_themes(language):
    themes = []
    for line in (HERE / f"themes_{language}.txt").read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        title, words = line.split("|")
        themes.append((title, words.split()))
    return themes


def letter_table(language):
    letters, weights = [], []
    for item in FREQUENCIES[language].split():
        letters.append(item[0])
        weights.append(int(item[1:]))
    return letters, weights


def fits_two_rows(words, size=CHECK_SIZE):
    """The page's row filling at one size, with estimated widths."""
    widths = [len(word) * size * LETTER_WIDTH for word in words]
    if sum(w + WORD_GAP for w in widths) > 2 * LIST_WIDTH:
        return False
    row, second = 0.0, False
    for width in widths:
        if row + width <= LIST_WIDTH:
            row += width + WORD_GAP
        elif second:
            return False
        else:
            second, row = True, width + WORD_GAP
    return True


def pick_words(rng, words, fewest, most, longest):
    """A random set of the theme's words that no other word of the set contains, forwards or
    backwards, and that fits the list; None when tries run out."""
    usable = [w for w in words if 3 <= len(w) <= longest and w != w[::-1]]
    for _ in range(200):
        count = rng.randint(fewest, most)
        if count > len(usable):
            count = len(usable)
        chosen = rng.sample(usable, count)
        clash = any(a != b and (a in b or a[::-1] in b) for a in chosen for b in chosen)
        if count >= fewest and not clash and fits_two_rows(chosen):
            return chosen
    return None


def occurrences(grid, word):
    size = len(grid)
    found = 0
    for r in range(size):
        for c in range(size):
            for dr, dc in ALL_EIGHT:
                end_r, end_c = r + dr * (len(word) - 1), c + dc * (len(word) - 1)
                if not (0 <= end_r < size and 0 <= end_c < size):
                    continue
                if all(grid[r + dr * i][c + dc * i] == word[i] for i in range(len(word))):
                    found += 1
    return found


def place(rng, words, size, directions):
    """The words laid into an empty grid (None for free cells), longest first; None when no
    layout was found."""
    for _ in range(100):
        grid = [[None] * size for _ in range(size)]
        for word in sorted(words, key=len, reverse=True):
            spots = []
            for dr, dc in directions:
                for r in range(size):
                    for c in range(size):
                        end_r, end_c = r + dr * (len(word) - 1), c + dc * (len(word) - 1)
                        if not (0 <= end_r < size and 0 <= end_c < size):
                            continue
                        cells = [(r + dr * i, c + dc * i) for i in range(len(word))]
                        if all(grid[y][x] in (None, word[i]) for i, (y, x) in enumerate(cells)):
                            spots.append(cells)
            if not spots:
                break
            for i, (y, x) in enumerate(rng.choice(spots)):
                grid[y][x] = word[i]
        else:
            return grid
    return None


def make_level(rng, words, size, directions, letters, weights):
    for _ in range(50):
        layout = place(rng, words, size, directions)
        if layout is None:
            continue
        for _ in range(20):
            grid = [[cell or rng.choices(letters, weights)[0] for cell in row] for row in layout]
            if all(occurrences(grid, word) == 1 for word in words):
                return ["".join(row) for row in grid]
    return None


def starter_levels(path):
    levels = json.loads(path.read_text(encoding="utf-8"))
    return [level for level in levels if level["level"] <= STARTER_LEVELS]


def generate_file(language, difficulty, count, out):
    size, fewest, most, longest, directions = DIFFICULTIES[difficulty]
    path = out / f"search_{difficulty}_{language}.json"
    levels = starter_levels(path)
    rng = random.Random(f"search-{difficulty}-{language}")
    themes = read_themes(language)
    rng.shuffle(themes)
    letters, weights = letter_table(language)
    used = {frozenset(level["word"].split(",")) for level in levels}
    number = len(levels) + 1
    turn = 0
    while number <= count:
        title, theme_words = themes[turn % len(themes)]
        turn += 1
        words = pick_words(rng, theme_words, fewest, most, longest)
        if words is None or frozenset(words) in used:
            continue
        rows = make_level(rng, words, size, directions, letters, weights)
        if rows is None:
            continue
        used.add(frozenset(words))
        levels.append({"level": number, "title": title, "word": ",".join(words), "answers": ",".join(rows)})
        number += 1
    text = "[\n" + ",\n".join("  " + json.dumps(level, ensure_ascii=False) for level in levels) + "\n]\n"
    path.write_text(unicodedata.normalize("NFC", text), encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--count", type=int, default=100, help="levels per file (default 100)")
    parser.add_argument("--out", type=Path, default=ROOT / "res" / "wordsearch", help="the level folder")
    args = parser.parse_args()
    for language in LANGUAGES:
        for difficulty in DIFFICULTIES:
            generate_file(language, difficulty, args.count, args.out)


if __name__ == "__main__":
    main()
