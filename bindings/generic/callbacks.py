"""The typed callback tables through which the managed side reads (and for Axis changes) the Python
collections passed to generic collection parameters; the elements are those of elements.py."""

# The generic callback table handed to the managed side, in its fixed order: (table kind, element id).
GENERIC_CALLBACKS = [
    ("pylist", "62BB5C86"), ("pyiter", "62BB5C86"), ("pylist", "BAA65561"), ("pyiter", "049D6E78"),
    ("pylist", "A7B36481"), ("pylist", "4D0B07CE"), ("pylist", "7781FAA9"), ("pyiter", "EF4B6B6A"),
    ("pyiter", "673294FF"), ("pylist", "A2577A3F"), ("pyiter", "A2577A3F"), ("pyiter", "0FAA222E"),
    ("pyiter", "D47525FD"), ("pyiter", "458F1F42"), ("pylist", "CE783AEB"), ("pylist", "C6417A95"),
    ("pylist", "7C72DEFA"), ("pyiter", "353B2460"), ("pylist", "89AB50BB"), ("pyiter", "D5792BD7"),
    ("pylist", "5AAC0041"), ("pyiter", "5AAC0041"), ("pyiter", "B9CAA82D"), ("pylist", "EF88FE1E"),
    ("pyiter", "19CE0548"), ("pylist", "9DFEBCC6"), ("pyiter", "9DFEBCC6"), ("pyiter", "1BA766B5"),
    ("pylist", "1BA766B5"), ("pylist", "A4A29720"), ("pylist", "D28651D3"), ("pylist", "F372CE9B"),
    ("pylist", "FCB07591"), ("pylist", "CBE911FC"),
    ("pyseq", "62BB5C86"), ("pyseq", "BAA65561"), ("pyseq", "049D6E78"), ("pyseq", "A7B36481"),
    ("pyseq", "4D0B07CE"), ("pyseq", "7781FAA9"), ("pyseq", "EF4B6B6A"), ("pyseq", "A2577A3F"),
    ("pyseq", "CE783AEB"), ("pyseq", "C6417A95"), ("pyseq", "7C72DEFA"), ("pyseq", "353B2460"),
    ("pyseq", "89AB50BB"), ("pyseq", "5AAC0041"), ("pyseq", "EF88FE1E"), ("pyseq", "9DFEBCC6"),
    ("pyseq", "1BA766B5"), ("pyseq", "A4A29720"), ("pyseq", "D28651D3"), ("pyseq", "F372CE9B"),
    ("pyseq", "FCB07591"), ("pyseq", "CBE911FC"),
]
