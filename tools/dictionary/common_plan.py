"""What the common-word part of the dictionary must hold, chunk by chunk.

Positions count from 0 within a chunk. Lengths count UTF-16 units, as the game does ("sauté" has
five). Every fact here is checked again on the written data by the property test of data_tests.
"""

from dataclasses import dataclass, field

CHUNK_SIZE = 1000
# The common words run from the first entry of chunk 0 to entry 631 of chunk 17.
COMMON_WORD_COUNT = 17632


@dataclass
class ChunkPlan:
    number: int
    first: str
    last: str
    five: int  # keys of exactly five units
    min_length: int
    max_length: int
    size: int = CHUNK_SIZE
    # Keys at fixed positions (first and last come on top).
    pins: dict = field(default_factory=dict)
    # When given, the keys of the chunk's shortest (longest) length, exactly these, in this order.
    shortest: tuple = ()
    longest: tuple = ()
    # Keys that must stand somewhere in this chunk.
    holds: tuple = ()
    # When given, the exact number of keys shorter than five units.
    shorter: int = None
    # Positions whose key must be of a length class: "five", or "longer" (more than five units).
    slot_classes: dict = field(default_factory=dict)


CHUNKS = [
    ChunkPlan(0, "the", "southern", 188, 1, 14,
              pins={1: "be", 2: "and", 3: "of", 4: "a", 7: "have", 9: "i", 16: "do", 17: "say",
                    25: "not", 26: "n't"},
              shortest=("a", "i"), longest=("administration", "responsibility"),
              holds=("thing", "child", "day", "place", "radio")),
    ChunkPlan(1, "fresh", "knife", 159, 2, 14,
              shortest=("am", "ms", "ad", "hi"), longest=("representative", "characteristic")),
    ChunkPlan(2, "resolve", "shine", 138, 2, 15,
              shortest=("vs", "ie", "pc", "ah"), longest=("africanamerican",)),
    ChunkPlan(3, "norm", "wellbeing", 155, 2, 14,
              pins={197: "and/or", 567: "o'clock"},
              shortest=("re", "uh"),
              longest=("administrative", "implementation", "infrastructure", "simultaneously",
                       "accomplishment", "organizational")),
    ChunkPlan(4, "validity", "quantum", 120, 2, 16, shortest=("ha",), longest=("environmentalist",)),
    ChunkPlan(5, "optional", "premiere", 118, 2, 18, shortest=("ya",), longest=("telecommunications",)),
    # Chunks 6 to 12 hold 560 keys shorter than five units between them, 80 each.
    ChunkPlan(6, "desktop", "fasten", 102, 2, 17, shorter=80),
    ChunkPlan(7, "portrayal", "outgoing", 110, 2, 16, pins={170: "saut\u00e9"}, shorter=80),
    ChunkPlan(8, "midwestern", "sluggish", 112, 2, 17, shorter=80),
    ChunkPlan(9, "microbe", "ecologist", 80, 2, 16, shorter=80),
    ChunkPlan(10, "gloss", "wording", 84, 2, 18, pins={614: "y'all", 791: "his/her"}, shorter=80),
    ChunkPlan(11, "handlebar", "wastewater", 86, 2, 18, shorter=80),
    ChunkPlan(12, "pennant", "fatherhood", 85, 2, 18, shorter=80),
    ChunkPlan(13, "flattering", "synchronize", 96, 3, 17),
    ChunkPlan(14, "iodine", "transcendental", 70, 2, 18, pins={144: "he/she"}),
    ChunkPlan(15, "equestrian", "multimillionaire", 68, 3, 20,
              pins={365: "institutionalization"}, longest=("institutionalization",)),
    ChunkPlan(16, "providing", "monolith", 82, 3, 20,
              pins={289: "uncharacteristically"}, longest=("uncharacteristically",)),
    # The common words end at entry 631 of chunk 17; the five-letter list takes the rest of it.
    ChunkPlan(17, "detritus", "centralization", 37, 3, 16, size=632,
              slot_classes={626: "five", 627: "longer", 628: "longer", 629: "longer", 630: "longer"}),
]

# Keys named as examples of the written forms, each within the run of chunks it is named for; the
# generator places them at their rank when that falls inside the run, else inside it.
NAMED_KEYS = {
    (0, 5): ("mr", "tv", "etc", "dna", "american", "african", "english", "christmas", "congress",
             "longterm", "selfesteem", "twentyfive", "twelve", "thirty", "color", "center",
             "theater", "labor", "neighborhood", "analyze", "catalog", "catalogue", "fulfill",
             "fulfil", "cafe", "oh", "yeah", "mmhmm", "uhhuh", "including", "used", "given",
             "running", "sales", "thanks", "better", "best", "others", "hello"),
    (6, 12): ("highprofile", "threedimensional", "gdp", "phd", "hmm"),
    (13, 17): ("fortyeight", "wellmeaning", "fouryearold", "welltodo"),
}

# Keys that no chunk holds: inflected forms the dictionary leaves out, and the letters of "n't",
# "and/or" and "o'clock" without their marks ("andor" belongs to the five-letter list).
EXCLUDED_KEYS = frozenset((
    "is", "are", "was", "were", "been", "has", "had", "does", "did", "things", "children", "days",
    "nt", "andor", "oclock",
))

# Keys the five-letter list places at named positions: the common words must leave them to it.
FIVE_LETTER_LIST_KEYS = frozenset((
    "aahed", "adieu", "aflac", "almas", "almeh", "amgen", "avnet", "balch", "baldr", "baldy",
    "bandi", "bando", "bandy", "brank", "brans", "chavs", "cigna", "cindi", "cindy", "claro",
    "clart", "cyndi", "cyndy", "dazes", "dbrad", "depoy", "deppy", "emeus", "emyde", "fedex",
    "fucks", "fucus", "gucci", "haydn", "hayed", "iliad", "ilial", "jabil", "kazak", "kazan",
    "kwela", "laang", "leuch", "leuco", "meeks", "meers", "meier", "meyer", "mhorr", "miami",
    "mocky", "mweru", "myall", "naacp", "newie", "newsy", "nucor", "pasis", "paske", "prada",
    "rafts", "rafvr", "rrhea", "rsfsr", "sanfo", "sanga", "sibyl", "skied", "skyed", "snapp",
    "snapy", "sybil", "sybyl", "sysco", "teats", "teaty", "undro", "undub", "winer", "winey",
    "winni", "winny", "wwops", "wynny", "xdmcp", "xxiii", "zabra", "zwick", "andor",
))

# The keys outside a to z that the common words hold; no other key may hold such a character.
MARKED_KEYS = frozenset(("n't", "and/or", "o'clock", "saut\u00e9", "y'all", "his/her", "he/she"))

# The only one-letter keys, and the only keys of 20 units (nothing has 19).
ONE_LETTER_KEYS = frozenset(("a", "i"))
TWENTY_UNIT_KEYS = frozenset(("institutionalization", "uncharacteristically"))

# Chunks 13 to 17's common words: the median length of their 4,632 keys.
LATE_COMMON_MEDIAN = 8
