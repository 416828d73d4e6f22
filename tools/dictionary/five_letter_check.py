"""Checks the five-letter list against every property of its plan; the generator writes nothing
while one fails."""

import re

import five_letter_plan as plan

_LETTERS = re.compile(r"^[a-z]{5}$")


def check(common, words, answers):
    """The failed properties, each naming its position; empty when all hold."""
    failures = []
    entries = common + words
    if len(entries) != plan.TOTAL:
        return ["entry count: %d" % len(entries)]
    if len(set(entries)) != len(entries):
        failures.append("distinct keys: %d repeated" % (len(entries) - len(set(entries))))
    for position in range(plan.FIRST, plan.TOTAL):
        word = entries[position]
        if len(word) != 5 or (not _LETTERS.match(word) and word not in plan.MARKED):
            failures.append("%d: form: %s" % (position, word))
    for position, word in plan.BLOCK_PLACED.items():
        if entries[position] != word:
            failures.append("%d: block key: %s" % (position, entries[position]))
    run = entries[plan.RUN_FIRST:plan.RUN_LAST + 1]
    for i, (a, b) in enumerate(zip(run, run[1:])):
        if not plan.order_key(a) < plan.order_key(b):
            failures.append("%d: order: %s before %s" % (plan.RUN_FIRST + i, a, b))
    for position, mark in plan.RUN_MARKS:
        word = entries[position]
        if isinstance(mark, plan.Fence):
            if not (entries[position - 1].replace("y", "i") < mark.prefix <= word.replace("y", "i")):
                failures.append("%d: fence %s: %s, %s" % (position, mark.prefix, entries[position - 1], word))
        elif word != mark:
            failures.append("%d: key %s: %s" % (position, mark, word))
    where = {w: i for i, w in enumerate(entries)}
    for group in plan.NEIGHBOURS:
        places = [where.get(w, -1) for w in group]
        if -1 in places or places != list(range(places[0], places[0] + len(group))):
            failures.append("neighbours %s: %s" % (" ".join(group), places))
    for chunk, counts in plan.FIRST_LETTERS.items():
        found = {}
        for word in entries[chunk * 1000:min(chunk * 1000 + 1000, plan.RUN_LAST + 1)]:
            found[word[0]] = found.get(word[0], 0) + 1
        if found != counts:
            failures.append("chunk %d: first letters: %s" % (chunk, found))
    first_y, first_i, total = plan.Y_FIRST_CHUNK_26
    chunk26 = entries[26000:27000]
    ys = [26000 + i for i, w in enumerate(chunk26) if w[0] == "y"]
    i_keys = [26000 + i for i, w in enumerate(chunk26) if w[0] == "i"]
    if len(ys) != total or ys[0] != first_y or i_keys[0] != first_i:
        failures.append("chunk 26: y keys: %d from %d, first i key %d" % (len(ys), ys[0], i_keys[0]))
    first, last, total = plan.Y_SPAN_CHUNK_27
    ys = [27000 + i for i, w in enumerate(entries[27000:27999]) if w[0] == "y"]
    if len(ys) != total or ys[0] != first or ys[-1] != last:
        failures.append("chunk 27: y keys: %d at %d to %d" % (len(ys), ys[0], ys[-1]))
    if any(w[0] == "y" for w in entries[28000:plan.TOTAL]):
        failures.append("y keys after chunk 27")
    chunk29 = entries[29000:30000]
    ly = next(i for i, w in enumerate(chunk29) if w.startswith("ly"))
    li = next(i for i, w in enumerate(chunk29) if w.startswith("li"))
    if (29000 + ly, 29000 + li) != (plan.LY_FIRST, plan.LI_FIRST):
        failures.append("chunk 29: first ly and li keys at %d and %d" % (ly, li))
    if tuple(entries[plan.RUN_LAST + 1:]) != plan.CLOSING:
        failures.append("closing names: %s" % " ".join(entries[plan.RUN_LAST + 1:]))
    keys = set(entries)
    missing = sorted(a for a in answers if a not in keys)
    if missing:
        failures.append("answers without a key: %s" % " ".join(missing[:20]))
    return failures
