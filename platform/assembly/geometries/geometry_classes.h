// The managed wrapper classes of the geometry types, as the log and the entry registry name them.
#pragma once

namespace standin {
namespace geo {

// Builds one constant string per wrapper class by pasting the name after C_ and joining the shared
// namespace prefix to the given part, so GEO_CLASS(Point, "Point_458F1F42") makes C_Point, ending
// in "WrpCs_Point_458F1F42"; the constants are arrays at namespace scope, which lets them serve as
// template arguments.
#define GEO_CLASS(name, part) constexpr char C_##name[] = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Geometries.WrpCs_" part;
// The word before the underscore stops at eight characters, so it does not identify a class by
// itself: IMultiPoint and IMultiPolygon both give IMultiPo and differ only in the suffix. Keep
// each part whole.
GEO_CLASS(CircularString, "Circular_8DAE4852")
GEO_CLASS(CompoundCurve, "Compound_4F989AAF")
GEO_CLASS(Curve, "Curve_16B7636B")
GEO_CLASS(CurvePolygon, "CurvePol_325AF646")
GEO_CLASS(Geometry, "Geometry_8BD2869A")
GEO_CLASS(GeometryCollection, "Geometry_95F77D7A")
GEO_CLASS(ICircularString, "ICircula_C4D9EA72")
GEO_CLASS(ICompoundCurve, "ICompoun_7E12E136")
GEO_CLASS(ICurve, "ICurve_673294FF")
GEO_CLASS(ICurvePolygon, "ICurvePo_BB905AEB")
GEO_CLASS(IGeometry, "IGeometr_A2577A3F")
GEO_CLASS(IGeometryCollection, "IGeometr_6CBB83B3")
GEO_CLASS(ILineString, "ILineStr_2BFA05AC")
GEO_CLASS(ILinearRing, "ILinearR_0FAA222E")
GEO_CLASS(IMultiCurve, "IMultiCu_86812A52")
GEO_CLASS(IMultiLineString, "IMultiLi_42D5A1B9")
GEO_CLASS(IMultiPoint, "IMultiPo_15E27895")
GEO_CLASS(IMultiPolygon, "IMultiPo_95953E0E")
GEO_CLASS(IMultiSurface, "IMultiSu_CC751F3C")
GEO_CLASS(IPoint, "IPoint_D47525FD")
GEO_CLASS(IPolygon, "IPolygon_745B6871")
GEO_CLASS(ISurface, "ISurface_4D9E7332")
GEO_CLASS(LineString, "LineStri_D2951F4F")
GEO_CLASS(LinearRing, "LinearRi_968F5E78")
GEO_CLASS(MultiCurve, "MultiCur_1F459210")
GEO_CLASS(MultiLineString, "MultiLin_73FC5AC7")
GEO_CLASS(MultiPoint, "MultiPoi_1CEE9290")
GEO_CLASS(MultiPolygon, "MultiPol_FCB3AE00")
GEO_CLASS(MultiSurface, "MultiSur_E5E9A90D")
GEO_CLASS(Point, "Point_458F1F42")
GEO_CLASS(Polygon, "Polygon_C5A02AE5")
GEO_CLASS(Surface, "Surface_9C101D3E")
#undef GEO_CLASS

}  // namespace geo
}  // namespace standin
