"""The drawing companion's types that painting passes and returns: handles through its capsule slots; points
come back as the companion's point records. (Colours are described with the KML styles, which used them first.)"""
from describe import companion

D = "System.Drawing."

TYPES = [
    companion(D + "Font", "440538F9_Font", arg="void*", res=True),
    companion(D + "Graphics", "5A729016_Graphics", arg="void*"),
    companion(D + "TextureBrush", "8E29128D_TextureBrush", arg="void*", res=True),
    companion(D + "Brush", "318BC93D_Brush", res=True),
    companion(D + "Pen", "7C757331_Pen", res=True),
    companion(D + "StringFormat", "69488E53_StringFormat", res=True),
    companion(D + "Drawing2D.GraphicsPath", "9FD5C346_GraphicsPath", res=True),
    companion(D + "Drawing2D.Matrix", "7C71CA59_Matrix", res=True),
    companion(D + "PointF", "EDE1485C_PointF", record="ShlPointFObject", arg=False),
]
