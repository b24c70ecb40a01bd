"""Every overload of the raster members by its own arguments, as the managed library gives them: each runs its
own entry (see overload_checks)."""
from overload_checks import (test_every_overload_runs_its_own_entry,
    test_an_overload_without_a_parameter_uses_its_default)

OVERLOADS = [
    ('geotools.GeneratorTiles', 'generate_tiles', ['layers:[Tarnex.Terrava.VectorLayer] out_directory:String zoom:Int32 options:GeneratorTilesRenderOptions -> call_000_GenerateTiles',
        'layers:[Tarnex.Terrava.VectorLayer] out_directory:String zoom:Int32 extent:Tarnex.Terrava.Extent options:GeneratorTilesRenderOptions -> call_001_GenerateTiles',
        'layer:Tarnex.Terrava.VectorLayer out_directory:String zoom:Int32 options:GeneratorTilesRenderOptions -> call_002_GenerateTiles',
        'layer:Tarnex.Terrava.VectorLayer out_directory:String zoom:Int32 extent:Tarnex.Terrava.Extent options:GeneratorTilesRenderOptions -> call_003_GenerateTiles']),
    ('geotools.GeometryOperations', 'build_centerline', ['sites:[Tarnex.Terrava.Geometries.Point] -> call_000_BuildCenterline',
        'polygon:Tarnex.Terrava.Geometries.Polygon -> call_001_BuildCenterline']),
    ('geotools.GeometryOperations', 'get_centerline_length', ['sites:[Tarnex.Terrava.Geometries.Point] -> call_000_GetCenterlineLength',
        'polygon:Tarnex.Terrava.Geometries.Polygon -> call_001_GetCenterlineLength']),
    ('geotools.NearPointsCleanerOptions', '', ['-> ctor_000_NearPointsCleanerOptions',
        'source:NearPointsCleanerOptions -> ctor_001_NearPointsCleanerOptions']),
    ('geotools.SimplifySegmentsOptions', '', ['-> ctor_000_SimplifySegmentsOptions',
        'source:SimplifySegmentsOptions -> ctor_001_SimplifySegmentsOptions']),
    ('imagemetadata.ImageMetadataReader', 'save', ['file_name:String -> call_000_Save',
        'file_name:String format:ImageFormat -> call_001_Save',
        'stream:Stream -> call_002_Save',
        'stream:Stream format:ImageFormat -> call_003_Save']),
    ('imagemetadata.ImageMetadataReader', 'get_reader', ['file_name:String -> call_000_GetReader',
        'stream:Stream -> call_001_GetReader']),
    ('raster.RasterExpressionContext', '', ['cell_x:Int32 cell_y:Int32 -> ctor_000_RasterExpressionContext',
        '-> ctor_001_RasterExpressionContext']),
    ('raster.RasterLayer', 'crop', ['geometry:Tarnex.Terrava.Geometries.IGeometry masks:[Double] -> call_000_Crop',
        'masks:[Double] -> call_001_Crop']),
]

TILES = "W = tt.formats.xyztile; tiles = W.XyzTiles(W.XyzConnection('http://t/{z}/{x}/{y}.png'))"
AREA = "tt.Extent(0.0, 0.0, 1.0, 1.0, None)"
# The overloads without a tile size make tiles 256 cells a side, as the one given 256 does.
DEFAULTS = [
    (TILES, "tiles.get_tile(zoom=3, x=1, y=2)", "tiles.get_tile(zoom=3, x=1, y=2, tile_size=256)",
     "tiles.get_tile(zoom=3, x=1, y=2, tile_size=16)", ["as_raster().width", "as_raster().height", "cell_x"]),
    (TILES, "tiles.get_tiles(zoom=1, extent=%s)" % AREA, "tiles.get_tiles(zoom=1, extent=%s, tile_size=256)" % AREA,
     "tiles.get_tiles(zoom=1, extent=%s, tile_size=16)" % AREA, ["__iter__().__next__().as_raster().width"]),
]
