"""The module `tarnex.terrava._wrpgen._generic`: its 108 types in the order they are readied, marked and
added, and the generic types that some types add to the predefined members of their interface sets."""

GENERIC_ORDER = """
_IterableWrapper_A2577A3F _IReadOnlyListWrapper_62BB5C86 _IReadOnlyColWrapper_62BB5C86 _IterableWrapper_62BB5C86
_ListWrapper_C5531421 _IterableWrapper_320151C8 _IReadOnlyListWrapper_7C72DEFA _ListWrapper_A4A29720
_IReadOnlyColWrapper_604FE355 _IterableWrapper_604FE355 _IColWrapper_FD95F768 _IReadOnlyListWrapper_320151C8
_ArrayWrapper_C3CCC160 _IReadOnlyListWrapper_EF4B6B6A _ListWrapper_19CE0548 _ArrayWrapper_CE783AEB
_ArrayWrapper_C6417A95 _ListWrapper_D2951F4F _IterableWrapper_2BFA05AC _IterableWrapper_745B6871
_IterableWrapper_8284A69D _ArrayWrapper_5C19B3B2 _ArrayWrapper_1BA766B5 _ListWrapper_CBE911FC
_IReadOnlyListWrapper_BA60D2E5 _ListWrapper_62BB5C86 _IReadOnlyListWrapper_1BA766B5 _IReadOnlyListWrapper_6A7336E5
_IterableWrapper_1BA766B5 _IReadOnlyListWrapper_B9CAA82D _IterableWrapper_F9DFB34C _IReadOnlyColWrapper_B9CAA82D
_ArrayWrapper_F372CE9B _IReadOnlyListWrapper_049D6E78 _IReadOnlyListWrapper_E7C32114 _IListWrapper_AAA43266
_IReadOnlyListWrapper_9DFEBCC6 _IterableWrapper_D28DD3C5 _IterableWrapper_EED2800E _ArrayWrapper_A4A29720
_ArrayWrapper_62BB5C86 _ArrayWrapper_BAA65561 _IReadOnlyListWrapper_353B2460 _IterWrapper_770E650B
_IReadOnlyListWrapper_1272D393 _IterWrapper_C3A04634 _ListWrapper_A7B36481 _ListWrapper_9DFEBCC6
_ListWrapper_4D0B07CE _IListWrapper_CBE911FC _IterWrapper_33BE87A2 _IterWrapper_77F1A941
_ArrayWrapper_19CE0548 _IterableWrapper_D5792BD7 _IterableWrapper_BC7FD20C _IterWrapper_E66332DD
_IterWrapper_A2577A3F _IterWrapper_673294FF _ListWrapper_B2A0BAD5 _ListWrapper_3DC83356
_ListWrapper_44B4EBA9 _ArrayWrapper_77F1A941 _IterWrapper_62BB5C86 _IterWrapper_BCCDDA91
_IterWrapper_10D4F22B _IterWrapper_63B332B2 _IterWrapper_864EEFBD _IterWrapper_D47525FD
_IterWrapper_3904285E _IterWrapper_A7B36481 _IterWrapper_320151C8 _IterWrapper_604FE355
_IterWrapper_2BFA05AC _IterWrapper_745B6871 _IterWrapper_19CE0548 _IterWrapper_8284A69D
_IterWrapper_1BA766B5 _IterWrapper_F9DFB34C _IterWrapper_D28DD3C5 _IterWrapper_EED2800E
_IterWrapper_D5792BD7 _IterWrapper_BC7FD20C _IterWrapper_C5531421 _IterWrapper_7C72DEFA
_IterWrapper_A4A29720 _IterWrapper_B9CAA82D _IterWrapper_FD95F768 _IterWrapper_C3CCC160
_IterWrapper_EF4B6B6A _IterWrapper_CE783AEB _IterWrapper_C6417A95 _IterWrapper_D2951F4F
_IterWrapper_5C19B3B2 _IterWrapper_CBE911FC _IterWrapper_BA60D2E5 _IterWrapper_6A7336E5
_IterWrapper_F372CE9B _IterWrapper_049D6E78 _IterWrapper_E7C32114 _IterWrapper_AAA43266
_IterWrapper_9DFEBCC6 _IterWrapper_BAA65561 _IterWrapper_353B2460 _IterWrapper_1272D393
_IterWrapper_4D0B07CE _IterWrapper_B2A0BAD5 _IterWrapper_3DC83356 _IterWrapper_44B4EBA9
""".split()

# Generic members after the kind's predefined ones, in the order the sets list them.
GENERIC_INTERFACES = {
    "_IReadOnlyListWrapper_62BB5C86": ["_IReadOnlyColWrapper_62BB5C86", "_IterableWrapper_62BB5C86"],
    "_IReadOnlyColWrapper_62BB5C86": ["_IterableWrapper_62BB5C86"],
    "_ListWrapper_62BB5C86": ["_IReadOnlyListWrapper_62BB5C86", "_IReadOnlyColWrapper_62BB5C86",
                              "_IterableWrapper_62BB5C86"],
    "_ArrayWrapper_62BB5C86": ["_IReadOnlyListWrapper_62BB5C86", "_IterableWrapper_62BB5C86"],
    "_IReadOnlyColWrapper_604FE355": ["_IterableWrapper_604FE355"],
    "_IReadOnlyListWrapper_320151C8": ["_IterableWrapper_320151C8"],
    "_IReadOnlyListWrapper_1BA766B5": ["_IterableWrapper_1BA766B5"],
    "_ArrayWrapper_1BA766B5": ["_IReadOnlyListWrapper_1BA766B5", "_IterableWrapper_1BA766B5"],
    "_IReadOnlyListWrapper_B9CAA82D": ["_IReadOnlyColWrapper_B9CAA82D"],
    "_ListWrapper_CBE911FC": ["_IListWrapper_CBE911FC"],
    "_ListWrapper_9DFEBCC6": ["_IReadOnlyListWrapper_9DFEBCC6"],
}
