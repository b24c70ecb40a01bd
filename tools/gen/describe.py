"""The vocabulary of type descriptions (see docs/description-format.md).

A description file under bindings/<area>/ is plain Python that imports these helpers and defines
MODULES, TYPES and ENUMS. Every helper returns a plain dict; the generator reads only dicts.
Type references are managed names: a built-in short name ("String", "Boolean", "Double", "Void", ...),
a full name ("Tarnex.Terrava.Formats.GeoJson.GeoJsonDriver"), or a short name of the same namespace.
"""


def module(namespace, id, package=None, children=()):
    """A binding module: its managed namespace, its 8-hex id and its children (namespaces, in ordinal
    managed-name order). `package` forces package/leaf; by default a module with children is a package."""
    return {"namespace": namespace, "id": id, "package": package, "children": list(children)}


def _type(kind, full_name, id, hash, **rest):
    d = {
        "kind": kind, "full_name": full_name, "id": id, "hash": hash,
        "base": rest.pop("base", None),
        "base_interfaces": list(rest.pop("base_interfaces", ())),
        "additional": list(rest.pop("additional", ())),
        "implicit": list(rest.pop("implicit", ())),
        "disposable": rest.pop("disposable", False),
        "enumerable_of": rest.pop("enumerable_of", None),
        "sequence": rest.pop("sequence", None),
        "ctors": list(rest.pop("ctors", ())),
        "methods": list(rest.pop("methods", ())),
        "props": list(rest.pop("props", ())),
        "statics": list(rest.pop("statics", ())),
        "converters": set(rest.pop("converters", ())),
        "validity": rest.pop("validity", None),
        "note": rest.pop("note", ""),
        "pending": rest.pop("pending", False),
    }
    if rest:
        raise TypeError("unknown description keys for %s: %s" % (full_name, ", ".join(sorted(rest))))
    return d


def cls(full_name, id, hash, **rest):
    """A class. `ctors` is a list of overloads (see `ov`); no ctors means not constructible."""
    return _type("class", full_name, id, hash, **rest)


def static_class(full_name, id, hash, **rest):
    return _type("static", full_name, id, hash, **rest)


def interface(full_name, id, hash, **rest):
    return _type("interface", full_name, id, hash, **rest)


def struct(full_name, id, hash, **rest):
    return _type("struct", full_name, id, hash, **rest)


def enum(full_name, id, hash, members, flags=False, value="i32", converters=()):
    """An enumeration: members as (managed name, value) pairs in declaration order; value i32|u32|u8."""
    return {"kind": "enum", "full_name": full_name, "id": id, "hash": hash, "members": list(members),
            "flags": flags, "value": value, "converters": set(converters)}


def ov(*pairs, **params):
    """One overload: parameters in order, as managed name=type keywords (or (name, type) pairs first).
    A type may be wrapped: ref(T), out(T), nullable(T). "PathString" is a String parameter that also takes
    path-like objects."""
    return list(pairs) + list(params.items())


def method(name, *overloads, result="Void", static=False, export=(), inherited=(), python=None, static_from=None):
    """A method name with its overloads in declaration order (entries call_000_<name>, call_001_<name>...).

    result: the result type of every overload, or a list of one per overload.

    export: the overload numbers exported as shared attempts (htgn), in attempt order.
    inherited: shared attempts of a base type tried after the own ones: (type, method, exported index).
    static: True, or a list of one flag per overload (a mixed name has both: a static form through the
    class, an instance form through an instance).
    static_from: a base type whose mixed name of the same name lends its static form; the overloads given
    here are the instance form only."""
    return {"name": name, "overloads": list(overloads), "result": result, "static": static,
            "export": list(export), "inherited": list(inherited), "python": python, "static_from": static_from}


def implements(*names):
    """Both interface sets alike, in the order given: `cls(..., **implements("IGeometry", "ICurve"))`."""
    return {"additional": list(names), "implicit": list(names)}


def shared(owner, first, to=None):
    """In an interface's methods or props: the shared forms of the interface `owner`'s own members from
    `first` to `to` (inclusive, in the owner's order; `first` alone without `to`; "*" all of them), which
    call the owner's entries with the receiver's handle."""
    return {"shared": owner, "first": first, "to": to}


def prop(name, type, set=False, nullable=False, python=None):
    return {"name": name, "type": type, "set": set, "nullable": nullable, "python": python}


def field(name, type, const=False, python=None):
    """A static property or field (entry getsa_<name>); const fields take upper-case Python names."""
    return {"name": name, "type": type, "const": const, "python": python}


def ref(t, release=False):
    """A by-reference parameter; `release` adds the release slot after the output slot: a handle the
    binding releases unless it was handed to the output's wrapper. `release="last"` passes that slot
    after the overload's last parameter instead (the call's pin holder)."""
    return {"byref": "ref", "type": t, "release": release}


def out(t, release=False):
    return {"byref": "out", "type": t, "release": release}


def nullable(t):
    return {"nullable": True, "type": t}


def indexer(mode, element, slots_from=None):
    """An integer indexer: mode "ro_infinite" (read) or "rw_infinite" (read and write), both without a
    managed length; `element` the element class; `slots_from` a base type whose slot functions and entries
    the type reuses instead of binding its own. "ro_list", "ro_collection": the type is a read-only list or
    collection of the element; "list_sizable": a read-only list that also assigns items and slices (never
    resizing, deletion refused) through its own "btp_SqSetItem", "btp_SqSetItemNoChek" and
    "btp_MpSetItemsSizable"."""
    return {"mode": mode, "element": element, "slots_from": slots_from}


def companion(full_name, slot, arg=None, res=False, record=None):
    """A type of a companion module, converted by the companion's capsule slots
    (`wrpPyl_convcaps_py_to_clr_<slot>`, `wrpPyl_convcaps_clr_to_py_<slot>`): `arg` is the C type its
    converter writes ("void*" or "int32_t"), None when no parameter uses it; `res` when a result does.
    `record` names a value record of the shared record header ("ShlColorObject") that crosses instead of a
    handle, both ways: parameters pass its address, results come back in a zeroed record the entry fills;
    `arg=False` for a record that only comes back (the companion converts it one way)."""
    if record:
        arg, res = (record if arg is None else arg or None), True
    return {"kind": "companion", "full_name": full_name, "slot": slot, "arg": arg, "res": res, "record": record,
            "id": "", "hash": ""}


def element(id, category, type, kinds):
    """One element type of the closed generic collections (bindings/generic/elements.py): its element id,
    category, wrapped type (a nested element: (kind, element id) of the collection it is) and kinds."""
    return {"id": id, "category": category, "type": type, "kinds": kinds.split()}


def generic_kind(code, name, word, prefix, adapter, ops, class_kind=False, deps=(), interfaces=(), base=None,
                 sibling=None, converter=None, functions=None, iter=None, iternext=None, sequence=None,
                 mapping=None, methods=(), getset=()):
    """One generic kind (bindings/generic/kinds.py documents the fields)."""
    return {"code": code, "name": name, "word": word, "prefix": prefix, "adapter": "Tarnex.WrpGen.Generic." + adapter,
            "ops": list(ops), "class_kind": class_kind, "deps": list(deps), "interfaces": list(interfaces),
            "base": base, "sibling": sibling, "converter": converter, "functions": dict(functions or {}),
            "iter": iter, "iternext": iternext, "sequence": dict(sequence or {}), "mapping": dict(mapping or {}),
            "methods": list(methods), "getset": list(getset)}


def iterable(t):
    """A parameter, result, property or static field typed as an enumerable of element type `t`."""
    return {"generic": "E", "type": t}


def ro_collection(t):
    """... as a read-only collection of `t`."""
    return {"generic": "RC", "type": t}


def ro_list(t):
    """... as a read-only list of `t`."""
    return {"generic": "RL", "type": t}


def list_of(t):
    """... as a list (List<T>) of `t`."""
    return {"generic": "L", "type": t}


def array_of(t, by_handle=False):
    """... as an array (T[]) of `t`. `by_handle`: a result that the entry returns as a plain handle of the
    array instead of filling a collection record."""
    return {"generic": "A", "type": t, **({"by_handle": True} if by_handle else {})}


def collection_of(t):
    """... as a collection (ICollection<T>) of `t`."""
    return {"generic": "C", "type": t}


def ilist_of(t):
    """... as a list interface (IList<T>) of `t`."""
    return {"generic": "IL", "type": t}
