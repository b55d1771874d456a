#pragma once
// The music sources (music/*.txt) are note lists with chord symbols:
//
//   title Main theme
//   tempo 132                          quarter notes per minute
//   meter 4                            quarter-note beats per bar
//   instrument lead 56 100 64          name, GM program (or "kit"), volume, pan,
//              [velocity 96] [octave 3] [reverb 40]
//   pattern stride 8 1 5 8 5           name, step (4 quarter, 8 eighth, 16 ...), tones;
//                                      a tone is a chord degree (1 root, 3, 5, 7, 8 = root an
//                                      octave up, 10, 12; -1, -3, -5 an octave down), b the bass
//                                      note, c the whole chord, . a rest, _ holds the last note
//   section A                          a section of the piece:
//     chords | D | Bm G | A7 |         one or more chords per bar, shared evenly (G*3 A*1 by beats)
//     lead | d5/4 f#5 a5/8 b5 a5/4 |   bars of notes: pitch/length ("/8." dotted, "/8t"
//                                      triplet), a length carried on; r rest, _ ties on; a+b+c a
//                                      chord; ! louder, ? softer. Drum names for a kit.
//     strings play pad                 accompany the chords with a pattern
//   end
//   form A A B A                       the order of the sections; the file loops to its start
#include <string>
#include <string_view>

#include "Midi.h"

namespace qr::assetgen {

// Throws std::runtime_error naming the source and line of a fault (a bar of
// the wrong length, an instrument freepats lacks, an unknown drum ...).
Score ParseMusic(std::string_view text, const std::string& source);

}  // namespace qr::assetgen
