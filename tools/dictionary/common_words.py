"""The common-word stage: the 17,632 most common English words, chunk by chunk.

Which words: a WordNet lemma (a hyphenated one closed up) or a word of the closed-class list, that
SCOWL's English or American lists hold up to size 70. Order: SCOWL's size grade first (10, 20,
35 ...), then the rank in popular-english-words; words without a rank follow in a seeded order.
The plan (common_plan.py) then fixes what each chunk must hold; `fit` fills it from the ranked
words, taking each chunk's words in rank order within its quotas and deferring a word that the
chunk cannot take to the next chunk that can.
"""

import hashlib
import re

import common_plan as plan

SEED = "tovex-dictionary-1"

_LETTERS = re.compile(r"[a-z]+")
_HYPHENATED = re.compile(r"[a-z]+(-[a-z]+)+")


class PlanError(Exception):
    """The words cannot meet one property of one chunk."""

    def __init__(self, chunk, prop, detail):
        where = "chunk %d" % chunk if chunk is not None else "common words"
        super().__init__("%s: %s: %s" % (where, prop, detail))


def seeded_key(word):
    """A fixed pseudo-random sort key of a word."""
    return hashlib.sha256((SEED + ":" + word).encode("utf-8")).hexdigest()


def length(word):
    """Length in UTF-16 units."""
    return len(word.encode("utf-16-le")) // 2


def length_class(word):
    n = length(word)
    return "shorter" if n < 5 else "five" if n == 5 else "longer"


def placed_keys():
    """Every key the plan puts into a given chunk, with the chunk's number."""
    placed = {}
    for chunk in plan.CHUNKS:
        words = [chunk.first, chunk.last, *chunk.pins.values(), *chunk.shortest, *chunk.longest,
                 *chunk.holds]
        for word in words:
            if placed.setdefault(word, chunk.number) != chunk.number:
                raise PlanError(chunk.number, "plan", "%r is placed in two chunks" % word)
    return placed


def rank_words(scowl, lemmas, popular, closed_class):
    """The candidate words, most common first, the keys that the plan places among them."""
    named = {w for words in plan.NAMED_KEYS.values() for w in words}
    placed = set(placed_keys())
    closed = set(closed_class)
    grades = {}
    for lemma in lemmas:
        if _LETTERS.fullmatch(lemma):
            if lemma in scowl.grade and not _is_inflection(lemma, lemmas, popular):
                grades[lemma] = scowl.grade[lemma]
        elif _HYPHENATED.fullmatch(lemma):
            # A hyphenated lemma is written closed up; it is taken when SCOWL knows each part and
            # the closed-up form is in use (it has a popularity rank).
            parts = lemma.split("-")
            closed_up = "".join(parts)
            if closed_up in popular and all(p in scowl.grade for p in parts):
                grade = max(scowl.grade[p] for p in parts)
                grades[closed_up] = min(grade, grades.get(closed_up, grade))
    for word in closed | named:
        grades.setdefault(word, scowl.grade.get(word, 10))

    leave_out = plan.EXCLUDED_KEYS | plan.FIVE_LETTER_LIST_KEYS
    words = []
    for word, grade in grades.items():
        if word in placed:
            words.append(word)
            continue
        if word in leave_out or not _LETTERS.fullmatch(word):
            continue
        n = length(word)
        if n == 1 or n >= 19:
            continue  # the one-letter and twenty-unit keys are all placed by the plan
        if n == 2 and word not in scowl.lower_grade and word not in closed and word not in named:
            continue  # two-letter symbols and codes ("na", "nj") are no common words
        words.append(word)
    never = float("inf")
    words.sort(key=lambda w: (grades[w], popular.get(w, never), seeded_key(w)))
    return _move_named_keys(words)


def _regular_bases(word, endings):
    for ending, restore in endings:
        if word.endswith(ending) and len(word) > len(ending) + 1:
            yield word[:-len(ending)] + restore


_PAST = (("ied", "y"), ("ed", ""), ("d", ""))
_PLURAL = (("ies", "y"), ("es", ""), ("s", ""))


def _is_inflection(lemma, lemmas, popular):
    """Whether WordNet lists the lemma only as a regular inflected form of another lemma: a past
    participle that is only an adjective ("closed" beside "close"), or a plural that is only a
    noun and less common than its singular ("years" beside "year"). Verbs and nouns stand in
    their base form."""
    parts = lemmas[lemma]
    if parts == {"adj"}:
        bases = list(_regular_bases(lemma, _PAST))
        if lemma.endswith("ed") and len(lemma) > 4 and lemma[-3] == lemma[-4]:
            bases.append(lemma[:-3])  # "capped" beside "cap"
        return any("verb" in lemmas.get(b, ()) for b in bases)
    if parts == {"noun"}:
        never = float("inf")
        return any("noun" in lemmas.get(b, ()) and popular.get(b, never) <= popular.get(lemma, never)
                   for b in _regular_bases(lemma, _PLURAL))
    return False


def _move_named_keys(words):
    """A named key whose rank falls outside the run of chunks it is named for moves to a seeded
    place inside that run."""
    for (first, last), names in sorted(plan.NAMED_KEYS.items()):
        start = first * plan.CHUNK_SIZE
        end = min((last + 1) * plan.CHUNK_SIZE, plan.COMMON_WORD_COUNT)
        for name in names:
            if name in words and start <= words.index(name) < end:
                continue
            if name in words:
                words.remove(name)
            offset = int(seeded_key(name)[:8], 16) % (end - start)
            words.insert(start + offset, name)
    return words


def _fits(chunk, word):
    n = length(word)
    if not chunk.min_length <= n <= chunk.max_length:
        return False
    if chunk.shortest and n == chunk.min_length:
        return False
    if chunk.longest and n == chunk.max_length:
        return False
    return True


def _named_run_end():
    """For every named key, the last chunk of its run that can take it."""
    ends = {}
    for (first, last), names in plan.NAMED_KEYS.items():
        for name in names:
            fitting = [c.number for c in plan.CHUNKS[first:last + 1] if _fits(c, name)]
            if not fitting:
                raise PlanError(first, "named keys", "no chunk to %d takes %r" % (last, name))
            ends[name] = fitting[-1]
    return ends


def fit(ranked):
    """The common words in merged order: one list of words per chunk."""
    order = {w: i for i, w in enumerate(ranked)}
    run_end = _named_run_end()
    placed = placed_keys()
    pool = [w for w in ranked if w not in placed]
    chunks = []
    start = 0
    for chunk in plan.CHUNKS:
        fixed = {0: chunk.first, chunk.size - 1: chunk.last, **chunk.pins}
        floating = [w for w in dict.fromkeys((*chunk.shortest, *chunk.longest, *chunk.holds))
                    if w not in fixed.values()]
        # Named keys still waiting when their run ends are taken by its last chunk that can.
        floating += [w for w in pool if run_end.get(w) == chunk.number]
        taken = set(floating)
        members = [*fixed.values(), *floating]
        counts = {"shorter": 0, "five": 0, "longer": 0}
        for word in members:
            counts[length_class(word)] += 1
        free = chunk.size - len(members)
        wanted = {"five": chunk.five - counts["five"]}
        if chunk.shorter is not None:
            wanted["shorter"] = chunk.shorter - counts["shorter"]
            wanted["longer"] = free - wanted["five"] - wanted["shorter"]
        else:
            wanted["other"] = free - wanted["five"]
        for group, count in wanted.items():
            if count < 0:
                raise PlanError(chunk.number, group + " keys", "the placed keys already exceed the count")

        def group_of(word):
            cls = length_class(word)
            return cls if cls in wanted else "other"

        chosen = {g: [] for g in wanted}
        for word in pool:
            if word in taken or not _fits(chunk, word):
                continue
            group = group_of(word)
            if len(chosen[group]) < wanted[group]:
                chosen[group].append(word)
        for group, count in wanted.items():
            if len(chosen[group]) < count:
                raise PlanError(chunk.number, group + " keys", "only %d words of %d" % (len(chosen[group]), count))

        _reach_length(chunk, chunk.max_length, bool(chunk.longest), members, chosen, group_of, pool, taken)
        _reach_length(chunk, chunk.min_length, bool(chunk.shortest), members, chosen, group_of, pool, taken)

        picked = [w for g in chosen.values() for w in g]
        here = set(picked) | set(floating)
        pool = [w for w in pool if w not in here]

        def position(word):
            # Words without a rank (placed by the plan, absent from the sources) sit at a seeded
            # place among the chunk's words.
            if word in order:
                return order[word]
            return start + int(seeded_key(word)[:8], 16) % chunk.size

        rest = sorted(here, key=lambda w: (position(w), w))
        chunks.append(_arrange(chunk, fixed, rest))
        start += chunk.size
    return chunks


def _reach_length(chunk, target, listed, members, chosen, group_of, pool, taken):
    """Makes sure some key of the chunk has the target length (its shortest or longest), swapping
    the lowest-ranked chosen word of the same group for the best-ranked word of that length."""
    if listed:
        return
    words = members + [w for g in chosen.values() for w in g]
    if any(length(w) == target for w in words):
        return
    for word in pool:
        if word in taken or word in words or length(word) != target:
            continue
        group = chosen[group_of(word)]
        for i in range(len(group) - 1, -1, -1):
            if length(group[i]) not in (chunk.min_length, chunk.max_length):
                del group[i]
                group.append(word)
                return
    raise PlanError(chunk.number, "key lengths", "no word of %d units can be placed" % target)


def _arrange(chunk, fixed, rest):
    slots = [None] * chunk.size
    for index, word in fixed.items():
        slots[index] = word
    # Slots that need a key of one length class take the lowest-ranked such word.
    for index in sorted(chunk.slot_classes, reverse=True):
        cls = chunk.slot_classes[index]
        for i in range(len(rest) - 1, -1, -1):
            if length_class(rest[i]) == cls:
                slots[index] = rest.pop(i)
                break
        else:
            raise PlanError(chunk.number, "slot %d" % index, "no %s word left" % cls)
    free = iter(rest)
    for index in range(chunk.size):
        if slots[index] is None:
            slots[index] = next(free)
    # The listed shortest and longest keys keep the slots they took, in the listed order.
    for listed in (chunk.shortest, chunk.longest):
        at = sorted(slots.index(w) for w in listed)
        for index, word in zip(at, listed):
            slots[index] = word
    return slots
