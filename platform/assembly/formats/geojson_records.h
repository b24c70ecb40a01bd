// The features of a GeoJSON text (geojson_records.cpp), found by RapidJSON's reader in UTF-8 text as RFC 8259
// and RFC 7946 read it: the members of a FeatureCollection's "features" (the last, as JSON reads a repeated
// name), a bare Feature, or a bare geometry, which is one feature with that geometry. A text that is a JSON
// array lists its features as a collection's "features" does. Names and values are compared after their
// escapes; objects typed "Feature" anywhere else (a foreign member, a property) are no features.
#pragma once

#include <string>
#include <string_view>

#include "core/charged.h"
#include "formats/feature_records.h"

namespace standin {
namespace formats {

struct GeoJsonFeatures {
    ChargedVector<Record> records;  ///< each feature's text and the line it starts on, in order
    bool bare = false;              ///< the text is one geometry, the record of its one feature
    /// Why the text holds no features it gives: "line n, column c: ..." where it stops being UTF-8 or JSON
    /// (RapidJSON's words) or nests deeper than MAX_NESTING, "line n: ..." for a record that is no Feature
    /// object; empty when it reads.
    std::string failure;
};

/// Reads the features of `text` into `out`, each record a view of `text`; false with `out.failure` said. A
/// UTF-8 byte order mark that starts the text is dropped, as a JSON reader may drop it; the lines and columns
/// are counted after it. A text in another encoding (UTF-16 or UTF-32, with their marks or without) is no
/// UTF-8 where its bytes stop being so, or no JSON.
bool read_geojson_features(std::string_view text, GeoJsonFeatures& out);

}  // namespace formats
}  // namespace standin
