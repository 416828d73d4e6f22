"""What the five-letter part of the dictionary (entries 17,632 to 38,383) must hold.

The part is three runs: a block of 689 strings in no visible order (17,632 to 18,320), one run
ascending in the word order (18,321 to 38,373) and ten closing names. Positions count over the
whole merged order. Every fact here is checked again on the written data by the property test of
data_tests (tests/data/dictionary/five_letter_properties.cpp).
"""

from dataclasses import dataclass

FIRST = 17632  # the first entry of the five-letter part
RUN_FIRST = 18321
RUN_LAST = 38373
TOTAL = 38384


def order_key(word):
    """The word order: every "y" read as "i", compared by character code ("/" and digits come
    before letters); of two words that read alike, the one with "i" at the first difference
    comes first, which is plain character order."""
    return (word.replace("y", "i"), word)


def fence_key(prefix):
    """A bound between the words that read below `prefix` and those that read from it on."""
    return (prefix, "")


# The block: these keys at these positions; the other places take pool strings in a seeded order.
BLOCK_PLACED = {17632: "mocky", 17999: "adieu", 18000: "chavs"}
BLOCK_SIZE = RUN_FIRST - FIRST


@dataclass(frozen=True)
class Fence:
    """From this position on, every key reads from `prefix` on; before it, every key reads below."""
    prefix: str


# The run's marks in position order: a key at its position, or a fence.
RUN_MARKS = [
    (18321, "aahed"), (18426, "ac/dc"), (18999, "almas"),
    (19000, "almeh"), (19672, "at/wb"), (19891, Fence("b")), (19999, "balch"),
    (20000, "baldy"), (20001, "baldr"), (20041, "bandi"), (20042, "bandy"), (20043, "bando"),
    (20999, "brank"),
    (21000, "brans"), (21932, "cindi"), (21933, "cindy"), (21934, "cyndi"), (21935, "cyndy"),
    (21999, "claro"),
    (22000, "clart"), (22840, "dazes"), (22841, "dbm/m"), (22842, "dbrad"), (22999, "depoy"),
    (23000, "deppy"), (23999, "emeus"),
    (24000, "emyde"), (24999, "fucks"),
    (25000, "fucus"), (25999, "haydn"),
    (26000, "hayed"), (26736, Fence("i")), (26999, "iliad"),
    (27000, "ilial"), (27023, "imap3"), (27999, "kazak"),
    (28000, "kazan"), (28604, "kwela"), (28605, "l/cpl"), (28606, "laang"), (28999, "leuch"),
    (29000, "leuco"), (29036, Fence("li")), (29267, "lm/ft"), (29999, "meeks"),
    (30000, "meers"), (30705, "mweru"), (30706, "n/s/f"), (30707, "naacp"), (30999, "newie"),
    (31000, "newsy"), (31321, Fence("o")), (31824, Fence("p")), (31999, "pasis"),
    (32000, "paske"), (32892, Fence("q")), (32966, Fence("r")), (32999, "rafts"),
    (33000, "rafvr"), (33732, "rrhea"), (33733, "rs232"), (33734, "rsfsr"), (33830, Fence("s")),
    (33999, "sanfo"),
    (34000, "sanga"), (34999, "snapy"),
    (35000, "snapp"), (35729, Fence("t")), (35999, "teaty"),
    (36000, "teats"), (36869, Fence("u")), (36999, "undro"),
    (37000, "undub"), (37266, Fence("v")), (37636, Fence("w")), (37999, "winey"),
    (38000, "winer"), (38164, "wwops"), (38165, "xdmcp"), (38200, "xxiii"), (38201, "zabra"),
    (38373, "zwick"),
]

# Keys that stand next to each other, in this order, wherever the run puts them.
NEIGHBOURS = [
    ("andor",),
    ("meier", "meyer"),
    ("mhorr", "myall", "miami"),
    ("sibyl", "sybil", "sybyl"),
    ("skied", "skyed"),
    ("winni", "winny", "wynny"),
]

# Keys that begin with "y" stand among those with "i": chunk 26 holds 127 of them, the first at
# 26,736 ahead of the first "i" key at 26,741; chunk 27 holds 90 at 27,171 to 27,371.
Y_FIRST_CHUNK_26 = (26736, 26741, 127)
Y_SPAN_CHUNK_27 = (27171, 27371, 90)
# Chunk 29's first key with "ly" stands at 29,036, its first with "li" at 29,037.
LY_FIRST, LI_FIRST = 29036, 29037

CLOSING = ("gucci", "prada", "cigna", "fedex", "sysco", "jabil", "amgen", "aflac", "nucor", "avnet")

# The only keys of the part with a character outside a to z.
MARKED = ("ac/dc", "at/wb", "dbm/m", "imap3", "l/cpl", "lm/ft", "n/s/f", "rs232")

# First-letter counts of the chunks that state them, over their entries in the run.
FIRST_LETTERS = {
    19: {"a": 891, "b": 109},
    30: {"m": 706, "n": 294},  # "n/s/f" among the n keys
    31: {"n": 321, "o": 503, "p": 176},
    32: {"p": 892, "q": 74, "r": 34},
    33: {"r": 830, "s": 170},
    34: {"s": 1000},
    35: {"s": 729, "t": 271},
    36: {"t": 869, "u": 131},
    37: {"u": 266, "v": 370, "w": 364},
    38: {"w": 165, "x": 36, "z": 173},
}


def named_keys():
    keys = set(BLOCK_PLACED.values()) | set(CLOSING)
    keys |= {mark for _, mark in RUN_MARKS if isinstance(mark, str)}
    for group in NEIGHBOURS:
        keys |= set(group)
    return keys
