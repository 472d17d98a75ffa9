// The game's own music and effects: turns a JSON recipe (tempo, oscillator instruments with
// envelopes and filters, notes and patterns, echo, reverb) into a 16-bit PCM WAV file.
// Build-time only (linked into the bundler); renders in memory, writes no files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// ---- rendering ----
// Returns the complete WAV file (RIFF header included). On a bad recipe returns an empty
// vector and sets `error` to a message naming the offending field; never throws.
// Recipe shape (all times in seconds unless named in beats):
//   sampleRate 11025|22050|44100|48000, channels 1|2, tempo (bpm), beatsPerBar,
//   loop (true: length is bars/beats exactly and tails wrap round to the start),
//   bars | beats | seconds, peak (normalised peak, default 0.85), seed,
//   instruments {name: {oscillators [{wave sine|triangle|saw|square|noise, gain, semitones,
//     cents, pulseWidth}], envelope {attack, decay, sustain, release}, filter {type
//     lowpass|highpass|bandpass, cutoff, resonance, envelope (octaves), keyTrack},
//     vibrato {rate, cents, delay}, pitchEnvelope {semitones, time}, fm {ratio, index, decay},
//     gain}},
//   patterns {name: {notes, melody, length}},
//   tracks [{instrument, gain, pan, transpose, gate, start, notes [[beat, "C4"|"C4+E4"|60,
//     beats, velocity]], melody "A3/1 C4+E4/0.5@0.7 r/0.5 | ...",
//     patterns [{use, at, repeat, every, transpose, velocity}]}],
//   echo {beats | time, feedback, mix, damp}, reverb {size, damp, mix}.
std::vector<std::uint8_t> RenderSynthRecipe(const nlohmann::json& recipe, std::string& error);
