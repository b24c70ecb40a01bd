"""The shape every file driver module shares: a driver derived from FileDriver whose `open_layer` and
`create_layer` try their own overloads and then FileDriver's shared attempts, and an options class derived
from DriverOptions that is made without arguments."""
from describe import cls, method, ov, prop

R = "Tarnex.Terrava."
F = "Tarnex.Terrava.Formats."
PATH = R + "AbstractPath"
DRIVER_OPTIONS = R + "DriverOptions"
FILE_DRIVER = R + "FileDriver"
LAYER = R + "VectorLayer"
SRS = "Tarnex.Terrava.SpatialReferencing.SpatialReferenceSystem"


def open_layer(options):
    """(str, own options), (path, DriverOptions), (path, own options), then FileDriver's three."""
    return method("OpenLayer", ov(path="String", options=options), ov(path=PATH, options=DRIVER_OPTIONS),
                  ov(path=PATH, options=options), result=LAYER,
                  inherited=[(FILE_DRIVER, "OpenLayer", k) for k in range(3)])


def create_layer(options, with_str_srs=False, own=None):
    """(str, own options), (path, own options), (path, DriverOptions, SRS), [(str, own options, SRS)],
    (path, own options, SRS), then FileDriver's seven; `own` replaces the driver's own overloads."""
    if own is None:
        own = [ov(path="String", options=options), ov(path=PATH, options=options),
               ov(path=PATH, options=DRIVER_OPTIONS, spatialReferenceSystem=SRS)]
        if with_str_srs:
            own.append(ov(path="String", options=options, spatialReferenceSystem=SRS))
        own.append(ov(path=PATH, options=options, spatialReferenceSystem=SRS))
    return method("CreateLayer", *own, result=LAYER,
                  inherited=[(FILE_DRIVER, "CreateLayer", k) for k in range(7)])


def supports_srs():
    return method("SupportsSpatialReferenceSystem", ov(spatialReferenceSystem=SRS), result="Boolean")


CAPABILITIES = ("CanCreateLayers", "CanOpenLayers", "CanCreateDatasets")


def file_driver(full_name, id, hash, methods, capabilities=CAPABILITIES, **rest):
    """A driver class: no constructor unless `ctors` says, wrapped where Drivers hands it out."""
    return cls(full_name, id, hash, base=FILE_DRIVER, converters={"res"}, methods=methods,
               props=[prop(p, "Boolean") for p in capabilities], **rest)


def standard_driver(full_name, id, hash, options, with_str_srs=False, create=None, **rest):
    """open_layer, create_layer (`create`: its own overloads) and supports_spatial_reference_system."""
    return file_driver(full_name, id, hash,
                       [open_layer(options), create_layer(options, with_str_srs, create), supports_srs()], **rest)


def options_class(full_name, id, hash, props):
    return cls(full_name, id, hash, base=DRIVER_OPTIONS, ctors=[ov()], converters={"arg"}, props=props)


def settable(*pairs):
    """Read-write properties from (name, type) pairs."""
    return [prop(name, t, set=True) for name, t in pairs]
