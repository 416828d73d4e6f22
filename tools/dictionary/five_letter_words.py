"""The five-letter part of the dictionary (entries 17,632 to 38,383): which strings, and where.

The pool: the five-letter strings, lower-cased, of every SCOWL list of words, upper-case words,
proper names and abbreviations up to size 95 (every spelling), and of wspanish folded to a-z
("á" -> "a", "ñ" -> "n"); plus the word-guess answers lower-cased; minus every key of the
common words and every key the plan names. The answers must all become keys: each one stands at
its place in the ascending run (one outside the run's range, or between two named keys that
stand next to each other, goes to the block). The run's
other places take, interval by interval, the best-ranked pool strings of the interval (smaller
SCOWL size first, then wspanish's, ties on a seeded hash), exactly as many as the interval
needs. The block takes the best-ranked strings left over, in a seeded order.
"""

import bisect
import os
import re
import unicodedata

import five_letter_plan as plan
from common_words import PlanError, seeded_key

_FIVE = re.compile(r"^[a-z]{5}$")
_SCOWL_FILE = re.compile(r"^[a-z_0-9]+-(words|upper|proper-names|abbreviations)\.(\d+)$")
SCOWL_LARGEST_SIZE = 95
_SPANISH_RANK = 100  # after every SCOWL size
ANSWER_LISTS = ("wordGuessLevelConfig.txt", "wordGuessLevelConfig_ES.txt", "wordGuessLevelConfig_PT.txt")


def fold(word):
    """The word in lower case with its accents and tilde taken off."""
    decomposed = unicodedata.normalize("NFD", word)
    return "".join(c for c in decomposed if not unicodedata.combining(c)).lower()


def read_pool_ranks(scowl_folder, spanish_list):
    """Every five-letter string of the pool's word lists with its rank (its smallest SCOWL size,
    or wspanish's rank when SCOWL has none)."""
    ranks = {}
    for name in sorted(os.listdir(scowl_folder)):
        match = _SCOWL_FILE.match(name)
        if not match or int(match.group(2)) > SCOWL_LARGEST_SIZE:
            continue
        size = int(match.group(2))
        with open(os.path.join(scowl_folder, name), encoding="utf-8", errors="replace") as lines:
            for line in lines:
                word = line.strip().lower()
                if _FIVE.match(word) and ranks.get(word, size + 1) > size:
                    ranks[word] = size
    with open(spanish_list, encoding="utf-8") as lines:
        for line in lines:
            word = fold(line.strip())
            if _FIVE.match(word):
                ranks.setdefault(word, _SPANISH_RANK)
    return ranks


def read_answers(folder):
    """The word-guess answers of the three languages, lower-cased."""
    answers = set()
    for name in ANSWER_LISTS:
        with open(os.path.join(folder, name), encoding="utf-8") as lines:
            answers.update(line.strip().lower() for line in lines if line.strip())
    return answers


def _chunk(position):
    return position // 1000


class Pool:
    """The pool in the word order, with each string's rank; answers rank first."""

    def __init__(self, ranks, answers, taken):
        self.forced = answers - taken
        self.words = sorted((set(ranks) | self.forced) - taken, key=plan.order_key)
        self.keys = [plan.order_key(w) for w in self.words]
        self.rank = {w: (w not in self.forced, ranks.get(w, _SPANISH_RANK), seeded_key(w)) for w in self.words}

    def between(self, lo, hi, accept=None):
        """The strings strictly between two order keys, in the word order."""
        found = self.words[bisect.bisect_right(self.keys, lo):bisect.bisect_left(self.keys, hi)]
        return [w for w in found if accept is None or accept(w)]

    def pick(self, lo, hi, count, where, accept=None):
        """`count` strings between the bounds: every answer there, then the best-ranked."""
        found = self.between(lo, hi, accept)
        forced = [w for w in found if w in self.forced]
        if len(found) < count or len(forced) > count:
            raise PlanError(_chunk(where[0]), "interval %s" % _describe(where, lo, hi),
                            "%d places, %d strings, %d answers" % (count, len(found), len(forced)))
        return sorted(sorted(found, key=self.rank.get)[:count], key=plan.order_key)


def _describe(where, lo, hi):
    def bound(key):
        return "/%s/" % key[0] if key[1] == "" else key[1]
    return "%d to %d (%s to %s)" % (where[0], where[1], bound(lo), bound(hi))


def _is_y(word):
    return word.startswith("y")


def _fill(pool, start, end, lo, hi):
    """Positions start to end, strictly between the bounds lo and hi, with the neighbour groups
    that fall between them."""
    if start > end:
        return []
    groups = sorted((g for g in plan.NEIGHBOURS if lo < plan.order_key(g[0]) < hi),
                    key=lambda g: plan.order_key(g[0]))
    if not groups:
        return pool.pick(lo, hi, end - start + 1, (start, end))
    group = groups[0]
    g_lo, g_hi = plan.order_key(group[0]), plan.order_key(group[-1])
    free = end - start + 1 - sum(len(g) for g in groups)
    below, above = pool.between(lo, g_lo), pool.between(g_hi, hi)
    forced_below = sum(w in pool.forced for w in below)
    forced_above = sum(w in pool.forced for w in above)
    least, most = max(forced_below, free - len(above)), min(len(below), free - forced_above)
    if least > most:
        raise PlanError(_chunk(start), "interval %s" % _describe((start, end), lo, hi),
                        "no room around %s" % group[0])
    share = round(free * len(below) / max(1, len(below) + len(above)))
    share = min(max(share, least), most)
    head = pool.pick(lo, g_lo, share, (start, start + share - 1))
    rest_start = start + share + len(group)
    return head + list(group) + _fill(pool, rest_start, end, g_hi, hi)


def _y_first(pool, start, end, lo, hi):
    """Chunk 26 from its first "y" key on: a few "y" keys read below the first "i" key, the rest
    stand among the "i" keys."""
    first_y, first_i, total = plan.Y_FIRST_CHUNK_26
    assert start == first_y
    plain = pool.between(lo, hi, lambda w: not _is_y(w))
    if not plain:
        raise PlanError(_chunk(start), "interval %s" % _describe((start, end), lo, hi), "no i key")
    leader = plain[0]
    key = plan.order_key(leader)
    head = pool.pick(lo, key, first_i - first_y, (start, first_i - 1), _is_y)
    ys = pool.pick(key, hi, total - len(head), (first_i + 1, end), _is_y)
    others = pool.pick(key, hi, end - first_i - len(ys), (first_i + 1, end), lambda w: not _is_y(w))
    return head + [leader] + sorted(ys + others, key=plan.order_key)


def _y_span(pool, start, end, lo, hi):
    """Chunk 27 after "imap3": its "y" keys stand at a fixed span of positions, a "y" key at each
    end of it."""
    first, last, total = plan.Y_SPAN_CHUNK_27
    ys = pool.between(lo, hi, _is_y)
    forced = [w for w in ys if w in pool.forced]
    counts = (first - start, last - first + 1 - total, end - last)

    def plain(a, b):
        found = pool.between(a, b, lambda w: not _is_y(w))
        return len(found), sum(w in pool.forced for w in found)

    for i, y1 in enumerate(ys):
        for j in range(len(ys) - 1, i + total - 2, -1):
            y2 = ys[j]
            k1, k2 = plan.order_key(y1), plan.order_key(y2)
            if any(not k1 <= plan.order_key(w) <= k2 for w in forced):
                continue
            ranges = ((lo, k1), (k1, k2), (k2, hi))
            if all(f <= n <= c for (c, f), n in zip((plain(a, b) for a, b in ranges), counts)):
                inner = pool.pick(k1, k2, total - 2, (first + 1, last - 1), _is_y)
                parts = [pool.pick(a, b, n, (start, end), lambda w: not _is_y(w)) for (a, b), n in zip(ranges, counts)]
                return parts[0] + [y1] + sorted(parts[1] + inner, key=plan.order_key) + [y2] + parts[2]
    raise PlanError(_chunk(start), "interval %s" % _describe((start, end), lo, hi), "no span of y keys fits")


def _ly_first(pool, start, end, lo, hi):
    """Chunk 29 from its first "li" reading on: one "ly" key, then the first "li" key."""
    assert (start, start + 1) == (plan.LY_FIRST, plan.LI_FIRST)
    lys = pool.between(lo, hi, lambda w: w.startswith("ly"))
    if not lys:
        raise PlanError(_chunk(start), "interval %s" % _describe((start, end), lo, hi), "no ly key")
    leader = lys[0]
    lis = pool.between(plan.order_key(leader), hi, lambda w: w.startswith("li"))
    if not lis:
        raise PlanError(_chunk(start), "interval %s" % _describe((start, end), lo, hi), "no li key")
    second = lis[0]
    return [leader, second] + pool.pick(plan.order_key(second), hi, end - start - 1, (start + 2, end))


def _no_y(pool, start, end, lo, hi):
    """Chunk 27 before "imap3": "i" keys only, its "y" keys come later."""
    return pool.pick(lo, hi, end - start + 1, (start, end), lambda w: not _is_y(w))


_SPECIAL = {plan.Y_FIRST_CHUNK_26[0]: _y_first, 27001: _no_y, 27024: _y_span, plan.LY_FIRST: _ly_first}


def _bound(mark):
    return plan.fence_key(mark.prefix) if isinstance(mark, plan.Fence) else plan.order_key(mark)


def build_run(pool):
    """The ascending run, position RUN_FIRST first."""
    run = []
    marks = plan.RUN_MARKS
    for (pos, mark), (next_pos, next_mark) in zip(marks, marks[1:]):
        if isinstance(mark, str):
            run.append(mark)
            start = pos + 1
        else:
            start = pos
        fill = _SPECIAL.get(start, _fill)
        run += fill(pool, start, next_pos - 1, _bound(mark), _bound(next_mark))
    run.append(marks[-1][1])
    assert len(run) == plan.RUN_LAST - plan.RUN_FIRST + 1
    return run


def build_block(pool, run):
    """The block: its placed keys, then every answer the run's range leaves out and the
    best-ranked strings left over, in a seeded order."""
    used = set(run)
    left = sorted((w for w in pool.words if w not in used), key=pool.rank.get)
    places = plan.BLOCK_SIZE - len(plan.BLOCK_PLACED)
    chosen = left[:places]
    if any(w in pool.forced for w in left[places:]):
        raise PlanError(_chunk(plan.FIRST), "block", "more answers left over than places")
    chosen.sort(key=seeded_key)
    block = []
    for position in range(plan.FIRST, plan.RUN_FIRST):
        block.append(plan.BLOCK_PLACED.get(position) or chosen.pop(0))
    return block


def five_letter_words(ranks, answers, merged):
    """Entries 17,632 to 38,383, given the common words before them."""
    pool = Pool(ranks, answers, set(merged) | plan.named_keys())
    run = build_run(pool)
    in_run = set(run)
    low, high = plan.order_key(run[0]), plan.order_key(run[-1])
    gaps = _gaps()
    for word in sorted(pool.forced):
        key = plan.order_key(word)
        placeable = low <= key <= high and not any(a < key < b for a, b in gaps)
        if placeable and word not in in_run:
            raise PlanError(_chunk(plan.RUN_FIRST), "answers", "%s has no place in the run" % word)
    return build_block(pool, run) + run + list(plan.CLOSING)


def _gaps():
    """The order keys of the named keys that stand next to each other: an answer that reads
    between two of them has no place in the run and goes to the block."""
    gaps = []
    marks = plan.RUN_MARKS
    for (pos, mark), (next_pos, next_mark) in zip(marks, marks[1:]):
        if isinstance(mark, str) and isinstance(next_mark, str) and next_pos == pos + 1:
            gaps.append((plan.order_key(mark), plan.order_key(next_mark)))
    for group in plan.NEIGHBOURS:
        gaps += [(plan.order_key(a), plan.order_key(b)) for a, b in zip(group, group[1:])]
    return gaps
