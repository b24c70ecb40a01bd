"""Every overload of the painting and labeling members by its own arguments, as the managed library gives them: each runs its
own entry (see overload_checks)."""
from overload_checks import test_every_overload_runs_its_own_entry

OVERLOADS = [
    ('painting.PaintEngineState', 'rotate', ['degrees:Double -> call_000_Rotate',
        'cos:Double sin:Double -> call_001_Rotate']),
    ('labeling.LabelsPlacer', '', ['x_min:Double y_min:Double x_max:Double y_max:Double -> ctor_000_LabelsPlacer',
        'bounding_rectangle:Tarnex.Terrava.Common.BoundingRectangle -> ctor_001_LabelsPlacer']),
    ('labeling.LabelsPlacer', 'add_label_to_place', ['label:Label -> call_000_AddLabelToPlace',
        'text:String style:ILabelStyle positions:[LabelPosition] -> call_001_AddLabelToPlace']),
    ('labeling.Tetragon', '', ['rectangle:Tarnex.Terrava.Common.Rectangle angle:Double -> ctor_000_Tetragon',
        'x:Double y:Double width:Double height:Double angle:Double -> ctor_001_Tetragon',
        '-> ctor_002_Tetragon']),
    ('painting.Painter', 'start_new_layer', ['options:PaintLayerOptions -> call_000_StartNewLayer',
        'opacity:Double -> call_001_StartNewLayer']),
    ('painting.Painter', 'translate', ['c:Tarnex.Terrava.Common.Coordinate -> call_000_Translate',
        'x:Double y:Double -> call_001_Translate']),
    ('painting.Painter', 'rotate', ['degrees:Double -> call_000_Rotate',
        'cos:Double sin:Double -> call_001_Rotate']),
    ('painting.PainterPen', '', ['-> ctor_000_PainterPen',
        'color:System.Drawing.Color width:Double style:PenStyle line_join:PenLineJoin -> ctor_001_PainterPen',
        'options:PainterPenOptions -> ctor_002_PainterPen']),
    ('painting.SolidPainterBrush', '', ['-> ctor_000_SolidPainterBrush',
        'color:System.Drawing.Color style:BrushStyle -> ctor_001_SolidPainterBrush']),
]
