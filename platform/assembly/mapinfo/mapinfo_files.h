// What the MapInfo entries of the stand-in share: the text of the fixture a path names.
#pragma once

#include "core/charged.h"
#include "runtime/marshal/abi.h"

namespace standin {
namespace mapinfo {

/// The whole text of the file a path names (a str, or an AbstractPathInternal's Location): false after
/// raising ArgumentNullException for a null path, FileNotFoundException for a file that cannot be read.
bool fixture_text(const PyStringArg* path, ChargedString* out);
bool fixture_text(void* path, ChargedString* out);

}  // namespace mapinfo
}  // namespace standin
