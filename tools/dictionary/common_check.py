"""Checks the common words against every property of the plan; the generator writes nothing
while one fails."""

import re

import common_plan as plan
from common_words import length, length_class

_LETTERS = re.compile(r"[a-z]+")


def check(chunks):
    """The failed properties, each naming its chunk; empty when all hold."""
    failures = []

    def fail(chunk, prop, detail):
        failures.append("%s: %s: %s" % ("chunk %d" % chunk if chunk is not None else "common words", prop, detail))

    if len(chunks) != len(plan.CHUNKS):
        fail(None, "chunk count", "%d chunks" % len(chunks))
        return failures
    for chunk, words in zip(plan.CHUNKS, chunks):
        n = chunk.number
        if len(words) != chunk.size:
            fail(n, "entry count", "%d entries" % len(words))
            continue
        if words[0] != chunk.first:
            fail(n, "first key", words[0])
        if words[-1] != chunk.last:
            fail(n, "last key", words[-1])
        for index, word in chunk.pins.items():
            if words[index] != word:
                fail(n, "key at %d" % index, "%r, not %r" % (words[index], word))
        fives = sum(1 for w in words if length(w) == 5)
        if fives != chunk.five:
            fail(n, "five-letter keys", "%d, not %d" % (fives, chunk.five))
        lengths = [length(w) for w in words]
        if (min(lengths), max(lengths)) != (chunk.min_length, chunk.max_length):
            fail(n, "key lengths", "%d to %d" % (min(lengths), max(lengths)))
        for listed, target, name in ((chunk.shortest, min(lengths), "shortest keys"),
                                     (chunk.longest, max(lengths), "longest keys")):
            if listed:
                found = tuple(w for w in words if length(w) == target)
                if found != listed:
                    fail(n, name, ", ".join(found))
        for index, cls in chunk.slot_classes.items():
            if length_class(words[index]) != cls:
                fail(n, "key at %d" % index, "%r is not %s" % (words[index], cls))
        for word in chunk.holds:
            if word not in words:
                fail(n, "named keys", "%r missing" % word)
        if chunk.shorter is not None:
            shorter = sum(1 for x in lengths if x < 5)
            if shorter != chunk.shorter:
                fail(n, "keys shorter than five", "%d, not %d" % (shorter, chunk.shorter))

    every = [w for words in chunks for w in words]
    if len(every) != plan.COMMON_WORD_COUNT:
        fail(None, "entry count", "%d entries" % len(every))
    seen = set()
    for word in every:
        if word in seen:
            fail(None, "distinct keys", "%r twice" % word)
        seen.add(word)
    marked = {w for w in every if not _LETTERS.fullmatch(w)}
    if marked != plan.MARKED_KEYS:
        fail(None, "keys outside a to z", ", ".join(sorted(marked ^ plan.MARKED_KEYS)))
    for word in sorted(seen & (plan.EXCLUDED_KEYS | plan.FIVE_LETTER_LIST_KEYS)):
        fail(None, "left-out keys", "%r present" % word)
    if {w for w in every if length(w) == 1} != plan.ONE_LETTER_KEYS:
        fail(None, "one-letter keys", "not just a and i")
    if {w for w in every if length(w) >= 19} != plan.TWENTY_UNIT_KEYS:
        fail(None, "longest keys", "not just the two of 20 units")
    for (first, last), names in plan.NAMED_KEYS.items():
        run = {w for words in chunks[first:last + 1] for w in words}
        for name in names:
            if name not in run:
                fail(None, "named keys", "%r not in chunks %d to %d" % (name, first, last))

    def totals(first, last):
        words = [w for c in chunks[first:last + 1] for w in c]
        return {cls: sum(1 for w in words if length_class(w) == cls) for cls in ("shorter", "five", "longer")}

    early = totals(0, 5)
    if early["five"] != 878:
        fail(None, "five-letter keys of chunks 0 to 5", early["five"])
    middle = totals(6, 12)
    if (middle["shorter"], middle["five"], middle["longer"]) != (560, 659, 5781):
        fail(None, "length classes of chunks 6 to 12", middle)
    late = sorted(length(w) for c in chunks[13:] for w in c)
    if totals(13, 17)["five"] != 353:
        fail(None, "five-letter keys of chunks 13 to 17", totals(13, 17)["five"])
    middle_two = late[len(late) // 2 - 1:len(late) // 2 + 1]
    if sum(middle_two) != 2 * plan.LATE_COMMON_MEDIAN:
        fail(None, "median length of chunks 13 to 17", middle_two)
    return failures
