// The element tree of one KML record (kml_records.cpp), which its geometry is built from.
#pragma once

#include <string_view>

#include "core/charged.h"

namespace standin {
namespace formats {

/// An element of a record, charged to the call's account while it is held.
struct KmlElement {
    ChargedString name;  ///< its local name
    ChargedString text;  ///< its own character data, CDATA sections included
    ChargedVector<KmlElement> children;

    const KmlElement* child(const char* n) const {
        for (const KmlElement& c : children)
            if (c.name == n)
                return &c;
        return nullptr;
    }
};

/// Reads a record's text (one element, as each_kml_record finds it) into `root`: false, with expat's words in
/// `what`, when it is no well-formed XML on its own. Elements nested deeper than the readers follow join the
/// deepest element kept, as its children and with their character data.
bool read_kml_tree(std::string_view record, KmlElement& root, std::string& what);

}  // namespace formats
}  // namespace standin
