#pragma once

#include "tools/sfxgen/Synth.h"

namespace sfxgen {

/// The main theme: an easy-going tune in F major over soft keys, strings, bass and brushes.
Samples Music1();
/// The marble-cam theme: a curious, bouncing marimba tune in A minor that follows the marble.
Samples Music2();
/// The holiday theme: a celesta waltz in G major with sleigh bells and plucked bass.
Samples Music3();

}  // namespace sfxgen
