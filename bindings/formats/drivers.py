"""The file, database and raster drivers, as the static fields of `Drivers` return them. Identity and base
only so far: their own overload groups (which call the shared attempts of FileDriver and RasterDriver) come
with their modules' descriptions."""
from describe import cls

R = "Tarnex.Terrava."
F = "Tarnex.Terrava.Formats."


def driver(ns_type, id, hash, base):
    return cls(F + ns_type, id, hash, base=base, converters={"res"})


TYPES = [
    driver("GDAL.GdalDriver", "75D8087E", "D55DDE8A", R + "FileDriver"),
    driver("InMemory.InMemoryDriver", "05975A3D", "A5502022", R + "FileDriver"),
    driver("InFile.InFileDriver", "6D543BDF", "0DFC1CC1", R + "FileDriver"),
    driver("Shapefile.ShapefileDriver", "05BE3435", "45844230", R + "FileDriver"),
    driver("FileGdb.FileGdbDriver", "A5D01C97", "C580744F", R + "FileDriver"),
    driver("MapInfoInterchange.MapInfoInterchangeDriver", "95017E0D", "D50970C4", R + "FileDriver"),
    driver("MapInfoTab.MapInfoTabDriver", "1DF635BE", "5D5FECD8", R + "FileDriver"),
    driver("PostGis.PostGisDriver", "B5BFA800", "1536CBD2", R + "DatabaseDriver"),
    driver("SqlServer.SqlServerDriver", "05FD2C15", "25B3AA5E", R + "DatabaseDriver"),
    driver("EsriAscii.EsriAsciiDriver", "05351E6F", "2573CBA6", R + "RasterDriver"),
    driver("GeoTiff.GeoTiffDriver", "2541E4D9", "C532D6B5", R + "RasterDriver"),
    driver("WorldFile.WorldRasterDriver", "78DA30AA", "987818E3", R + "RasterDriver"),
    driver("JpegW.JpegWDriver", "25539F98", "C556A25B", F + "WorldFile.WorldRasterDriver"),
    driver("PngW.PngWDriver", "45A03A68", "A507E187", F + "WorldFile.WorldRasterDriver"),
    driver("BmpW.BmpWDriver", "454C02DC", "65DB7ECF", F + "WorldFile.WorldRasterDriver"),
    driver("TiffW.TiffWDriver", "75900EC2", "9565DBDD", F + "WorldFile.WorldRasterDriver"),
    driver("XyzTile.XyzTilesDriver", "16FA42A9", "F6BC2C66", R + "Driver"),
    driver("Csv.CsvDriver", "C5A0DB32", "05B71FE7", R + "FileDriver"),
    driver("GeoPackage.GeoPackageDriver", "1D8266F8", "3D4DA578", R + "FileDriver"),
]
