// Recipe synthesiser: parses and checks the whole recipe first, then renders voices into a
// float buffer (circular when looping), runs echo/reverb/DC filter and writes 16-bit PCM.
// Depends on nlohmann-json only. Limits: 2 minutes of audio, no samples, no recursion in patterns.
#include "tools/synth/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <new>
#include <numbers>
#include <sstream>

namespace {

using nlohmann::json;

// Turns a JSON recipe into the bytes of a WAV file in two stages. The parsing functions check the
// fields and build a Recipe whose notes are still timed in beats. Render converts beats to frames,
// adds each note to one shared float buffer, runs the effects over it and scales the result to the
// wanted peak. One Noise generator passes through all notes, so their order affects the sound. A
// broken rule throws RecipeError, which RenderSynthRecipe turns into an error text.
constexpr double kPi = std::numbers::pi;
constexpr double kMaxSeconds = 120.0;
// Exactly this many notes are still allowed. The limit is tested on lists as they grow and again
// on the sum of all tracks.
constexpr std::size_t kMaxNotes = 50000;
constexpr std::size_t kMaxOscillators = 8;

// Does not derive from std::exception, so it needs the handler of its own in RenderSynthRecipe.
struct RecipeError {
    std::string message;
};

// `where` is the path of the field at fault, and is empty for rules about the whole recipe. A bad
// cutoff reads "instruments.bass.filter.cutoff: must be between 20 and 20000".
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw RecipeError{where.empty() ? what : where + ": " + what};
}

std::string Join(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

// Keys starting with '_' or named "comment" are notes for people; anything else unknown is a typo.
void CheckKeys(const json& obj, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!obj.is_object())
        Fail(where, "must be an object");
    for (const auto& [key, value] : obj.items()) {
        if (key.empty() || key[0] == '_' || key == "comment")
            continue;
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known)
            Fail(where, "unknown key '" + key + "'");
    }
}

double NumberValue(const json& v, const std::string& where, double lo, double hi) {
    if (!v.is_number())
        Fail(where, "must be a number");
    const double d = v.get<double>();
    // Both bounds are allowed values. The finiteness test is needed because a NaN would pass both
    // comparisons.
    if (!std::isfinite(d) || d < lo || d > hi) {
        std::ostringstream s;
        s << "must be between " << lo << " and " << hi;
        Fail(where, s.str());
    }
    return d;
}

// A missing key gives `def` as it is, without the range test. A key that is present but wrong is
// an error and does not fall back to the default.
double Number(const json& obj, const char* key, double def, double lo, double hi, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end())
        return def;
    return NumberValue(*it, Join(where, key), lo, hi);
}

bool Bool(const json& obj, const char* key, bool def, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end())
        return def;
    if (!it->is_boolean())
        Fail(Join(where, key), "must be true or false");
    return it->get<bool>();
}

std::string String(const json& obj, const char* key, const std::string& def, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end())
        return def;
    if (!it->is_string())
        Fail(Join(where, key), "must be a string");
    return it->get<std::string>();
}

// ---- recipe model ----

enum class Wave { Sine, Triangle, Saw, Square, Noise };
// None stands for an instrument without a filter block; a recipe cannot name it, and RenderNote
// then skips the filter.
enum class FilterType { None, Lowpass, Highpass, Bandpass };

struct Oscillator {
    Wave wave = Wave::Sine;
    double gain = 1.0;
    double ratio = 1.0;  // from semitones + cents
    // Share of each period that a square wave spends high; the other waves ignore it.
    double pulseWidth = 0.5;
};

// Times are in seconds and do not follow the tempo. The zeros for vibrato cents, pitch semitones
// and fm index make RenderNote skip those steps.
struct Instrument {
    std::vector<Oscillator> oscillators;
    double attack = 0.01, decay = 0.1, sustain = 0.8, release = 0.2;
    FilterType filter = FilterType::None;
    double cutoff = 2000.0, resonance = 0.0, filterEnvOctaves = 0.0, keyTrack = 0.0;
    double vibratoRate = 0.0, vibratoCents = 0.0, vibratoDelay = 0.0;
    double pitchSemitones = 0.0, pitchTime = 0.0;
    double fmRatio = 1.0, fmIndex = 0.0, fmDecay = 0.0;
    double gain = 1.0;
};

struct NoteEvent {
    double beat = 0.0;
    double midi = 60.0;
    double beats = 1.0;
    double velocity = 1.0;
};

struct Track {
    // Points into Recipe::instruments. Moving a Recipe keeps the map's nodes and with them this
    // pointer; in a copied Recipe it would still lead to the instruments of the first one.
    const Instrument* instrument = nullptr;
    double gain = 1.0;
    double pan = 0.0;
    // Share of the written length that a note is held: at 0.5 a one-beat note is released after
    // half a beat, and the next note keeps its place.
    double gate = 1.0;
    // Patterns are already unrolled here, with starts and transposes added, so the renderer knows
    // nothing of patterns.
    std::vector<NoteEvent> notes;
};

struct Pattern {
    std::vector<NoteEvent> notes;
    // Distance in beats between repeats when a use gives no `every`. It may be shorter than the
    // notes, which then overlap the next repeat.
    double length = 0.0;
};

struct Recipe {
    int sampleRate = 22050;
    int channels = 1;
    double tempo = 90.0;
    double beatsPerBar = 4.0;
    bool loop = false;
    double lengthSeconds = 0.0;  // 0: worked out from the notes
    double peak = 0.85;
    std::uint32_t seed = 1;
    std::map<std::string, Instrument> instruments;
    std::vector<Track> tracks;
    bool echo = false;
    double echoSeconds = 0.0, echoFeedback = 0.0, echoMix = 0.0, echoDamp = 0.0;
    bool reverb = false;
    double reverbSize = 0.5, reverbDamp = 0.5, reverbMix = 0.0;
};

// ---- notes ----

// "C4", "F#3", "Bb2" (C4 = 60) or a MIDI number.
double ParseNoteName(const std::string& text, const std::string& where) {
    static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const std::string hint = "'" + text + "' is not a note (use C4, F#3, Bb2 or a MIDI number)";
    if (text.size() < 2)
        Fail(where, hint);
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G')
        Fail(where, hint);
    int semis = kSteps[letter - 'A'];
    std::size_t i = 1;
    // Accidentals add up, so C##4 lies two semitones above C4. The first letter is already taken
    // as the note, so bb2 reads as B flat 2.
    while (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
        semis += text[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i >= text.size())
        Fail(where, hint);
    bool negative = false;
    if (text[i] == '-') {
        negative = true;
        ++i;
    }
    if (i + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        Fail(where, hint);
    const int octave = (text[i] - '0') * (negative ? -1 : 1);
    // For F#3 the step is 5 + 1 = 6, and (3 + 1) * 12 + 6 = 54. The lowest note accepted is C-1 at
    // 0, the highest G9 at 127.
    const int midi = (octave + 1) * 12 + semis;
    if (midi < 0 || midi > 127)
        Fail(where, hint);
    return midi;
}

// Gives one MIDI value for each note of the chord. The callers make a separate NoteEvent of each,
// with the same beat, length and velocity.
std::vector<double> ParseChord(const json& v, const std::string& where) {
    std::vector<double> out;
    if (v.is_number()) {
        out.push_back(NumberValue(v, where, 0, 127));
        return out;
    }
    if (!v.is_string())
        Fail(where, "a note must be a name like \"C4\", a chord like \"C4+E4\" or a MIDI number");
    const std::string text = v.get<std::string>();
    std::size_t begin = 0;
    // The test is <= so that a trailing plus is noticed: for "C4+" begin equals the size, and the
    // empty name is refused by ParseNoteName instead of being dropped.
    while (begin <= text.size()) {
        const std::size_t plus = text.find('+', begin);
        const std::size_t end = plus == std::string::npos ? text.size() : plus;
        out.push_back(ParseNoteName(text.substr(begin, end - begin), where));
        if (plus == std::string::npos)
            break;
        begin = plus + 1;
    }
    return out;
}

double ParseNumberText(const std::string& text, const std::string& where, const std::string& what, double lo,
                       double hi) {
    std::size_t used = 0;
    double d = 0.0;
    try {
        d = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The number must fill the whole text: for "0.5x" stod stops after 3 of 4 characters. Text
    // that makes stod throw arrives here with used at 0 and gets the same message.
    if (used == 0 || used != text.size() || !std::isfinite(d) || d < lo || d > hi) {
        std::ostringstream s;
        s << what << " '" << text << "' must be a number between " << lo << " and " << hi;
        Fail(where, s.str());
    }
    return d;
}

// Adds nothing itself, but stops a list that has outgrown the limit. It runs after each chord and
// each pattern repeat, so a short recipe with many repeats is stopped while it unrolls.
void AddNotes(std::vector<NoteEvent>& out, const std::string& where) {
    if (out.size() > kMaxNotes)
        Fail(where, "too many notes (the limit is " + std::to_string(kMaxNotes) + ")");
}

// [[beat, note, beats, velocity?], ...]
void ParseNoteList(const json& list, const std::string& where, std::vector<NoteEvent>& out) {
    if (!list.is_array())
        Fail(where, "must be an array of [beat, note, beats, velocity]");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const json& n = list[i];
        if (!n.is_array() || n.size() < 3 || n.size() > 4)
            Fail(at, "must be [beat, note, beats] or [beat, note, beats, velocity]");
        const double beat = NumberValue(n[0], at + " beat", 0, 100000);
        const double beats = NumberValue(n[2], at + " length", 1e-3, 10000);
        const double velocity = n.size() == 4 ? NumberValue(n[3], at + " velocity", 0, 1) : 1.0;
        for (double midi : ParseChord(n[1], at)) out.push_back({beat, midi, beats, velocity});
        AddNotes(out, where);
    }
}

// "A3/1 C4+E4/0.5@0.7 r/0.5 | G3" : notes one after another; returns the beats used.
double ParseMelody(const json& v, const std::string& where, std::vector<NoteEvent>& out) {
    if (!v.is_string())
        Fail(where, "must be a string like \"A3/1 C4+E4/0.5@0.7 r/0.5\"");
    std::istringstream in(v.get<std::string>());
    std::string token;
    double beat = 0.0;
    int index = 0;
    while (in >> token) {
        // Bar lines take no time, are left out of the token numbers in messages and are not
        // compared with beatsPerBar.
        if (token == "|")
            continue;
        const std::string at = where + " token " + std::to_string(++index) + " '" + token + "'";
        double velocity = 1.0;
        if (const std::size_t amp = token.find('@'); amp != std::string::npos) {
            velocity = ParseNumberText(token.substr(amp + 1), at, "velocity", 0, 1);
            token.erase(amp);
        }
        double beats = 1.0;
        if (const std::size_t slash = token.find('/'); slash != std::string::npos) {
            beats = ParseNumberText(token.substr(slash + 1), at, "length", 1e-3, 10000);
            token.erase(slash);
        }
        // Both signs are rests: they add no note but still move the beat on, so a closing rest
        // lengthens the value returned.
        if (token != "r" && token != "-") {
            for (double midi : ParseChord(json(token), at)) out.push_back({beat, midi, beats, velocity});
            AddNotes(out, where);
        }
        beat += beats;
    }
    return beat;
}

// ---- recipe parsing ----

Wave ParseWave(const std::string& name, const std::string& where) {
    if (name == "sine")
        return Wave::Sine;
    if (name == "triangle")
        return Wave::Triangle;
    if (name == "saw")
        return Wave::Saw;
    if (name == "square")
        return Wave::Square;
    if (name == "noise")
        return Wave::Noise;
    Fail(where, "wave '" + name + "' is not one of sine, triangle, saw, square, noise");
}

// A missing block keeps the defaults of Instrument, while a block that is present brings its own:
// an empty vibrato block already means 10 cents at 5 Hz.
Instrument ParseInstrument(const json& j, const std::string& where) {
    CheckKeys(j, where, {"oscillators", "envelope", "filter", "vibrato", "pitchEnvelope", "fm", "gain"});
    Instrument ins;
    ins.gain = Number(j, "gain", 1.0, 0, 4, where);
    if (auto it = j.find("oscillators"); it != j.end()) {
        const std::string w = Join(where, "oscillators");
        if (!it->is_array() || it->empty() || it->size() > kMaxOscillators)
            Fail(w, "must be an array of 1 to " + std::to_string(kMaxOscillators) + " oscillators");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string ow = w + "[" + std::to_string(i) + "]";
            const json& o = (*it)[i];
            CheckKeys(o, ow, {"wave", "gain", "semitones", "cents", "pulseWidth"});
            Oscillator osc;
            osc.wave = ParseWave(String(o, "wave", "sine", ow), Join(ow, "wave"));
            osc.gain = Number(o, "gain", 1.0, 0, 4, ow);
            const double semis =
                Number(o, "semitones", 0, -48, 48, ow) + Number(o, "cents", 0, -1200, 1200, ow) / 100.0;
            // Twelve semitones double the frequency, so 12 gives a ratio of 2 and 7 gives about
            // 1.498.
            osc.ratio = std::pow(2.0, semis / 12.0);
            osc.pulseWidth = Number(o, "pulseWidth", 0.5, 0.05, 0.95, ow);
            ins.oscillators.push_back(osc);
        }
    } else {
        ins.oscillators.push_back({});
    }
    if (auto it = j.find("envelope"); it != j.end()) {
        const std::string w = Join(where, "envelope");
        CheckKeys(*it, w, {"attack", "decay", "sustain", "release"});
        ins.attack = Number(*it, "attack", ins.attack, 0, 30, w);
        ins.decay = Number(*it, "decay", ins.decay, 0, 30, w);
        ins.sustain = Number(*it, "sustain", ins.sustain, 0, 1, w);
        ins.release = Number(*it, "release", ins.release, 0, 30, w);
    }
    // Instant edges click; a millisecond is inaudible as a fade.
    ins.attack = std::max(ins.attack, 0.001);
    // EnvelopeAt divides by decay and release, so these floors also keep the divisors above zero.
    ins.decay = std::max(ins.decay, 0.001);
    ins.release = std::max(ins.release, 0.005);
    if (auto it = j.find("filter"); it != j.end()) {
        const std::string w = Join(where, "filter");
        CheckKeys(*it, w, {"type", "cutoff", "resonance", "envelope", "keyTrack"});
        const std::string type = String(*it, "type", "lowpass", w);
        if (type == "lowpass")
            ins.filter = FilterType::Lowpass;
        else if (type == "highpass")
            ins.filter = FilterType::Highpass;
        else if (type == "bandpass")
            ins.filter = FilterType::Bandpass;
        else
            Fail(Join(w, "type"), "'" + type + "' is not one of lowpass, highpass, bandpass");
        ins.cutoff = Number(*it, "cutoff", ins.cutoff, 20, 20000, w);
        ins.resonance = Number(*it, "resonance", 0, 0, 0.95, w);
        ins.filterEnvOctaves = Number(*it, "envelope", 0, -8, 8, w);
        ins.keyTrack = Number(*it, "keyTrack", 0, 0, 1, w);
    }
    if (auto it = j.find("vibrato"); it != j.end()) {
        const std::string w = Join(where, "vibrato");
        CheckKeys(*it, w, {"rate", "cents", "delay"});
        ins.vibratoRate = Number(*it, "rate", 5, 0, 30, w);
        ins.vibratoCents = Number(*it, "cents", 10, 0, 200, w);
        ins.vibratoDelay = Number(*it, "delay", 0, 0, 10, w);
    }
    if (auto it = j.find("pitchEnvelope"); it != j.end()) {
        const std::string w = Join(where, "pitchEnvelope");
        CheckKeys(*it, w, {"semitones", "time"});
        ins.pitchSemitones = Number(*it, "semitones", 0, -48, 48, w);
        // The lower bound matters, because RenderNote divides by this time whenever the semitones
        // are not 0.
        ins.pitchTime = Number(*it, "time", 0.05, 0.001, 10, w);
    }
    if (auto it = j.find("fm"); it != j.end()) {
        const std::string w = Join(where, "fm");
        CheckKeys(*it, w, {"ratio", "index", "decay"});
        ins.fmRatio = Number(*it, "ratio", 1, 0.01, 32, w);
        ins.fmIndex = Number(*it, "index", 1, 0, 20, w);
        ins.fmDecay = Number(*it, "decay", 0, 0, 30, w);
    }
    return ins;
}

Pattern ParsePattern(const json& j, const std::string& where) {
    CheckKeys(j, where, {"notes", "melody", "length"});
    Pattern p;
    double end = 0.0;
    if (auto it = j.find("notes"); it != j.end())
        ParseNoteList(*it, Join(where, "notes"), p.notes);
    // Covers the listed notes only, as the melody is read afterwards and reports its own end,
    // rests included. Notes ending at beat 3 beside the melody "C4/2 r/2" give a length of 4.
    for (const NoteEvent& n : p.notes) end = std::max(end, n.beat + n.beats);
    if (auto it = j.find("melody"); it != j.end())
        end = std::max(end, ParseMelody(*it, Join(where, "melody"), p.notes));
    if (p.notes.empty())
        Fail(where, "has no notes");
    p.length = Number(j, "length", end, 1e-3, 100000, where);
    return p;
}

// Needs recipe.instruments to be filled, since the track keeps a pointer to the entry it finds.
// Own notes and pattern uses end up in one list with absolute beats.
Track ParseTrack(const json& j, const std::string& where, const Recipe& recipe,
                 const std::map<std::string, Pattern>& patterns) {
    CheckKeys(j, where,
              {"instrument", "gain", "pan", "transpose", "gate", "start", "notes", "melody", "patterns"});
    Track t;
    const std::string name = String(j, "instrument", "", where);
    auto ins = recipe.instruments.find(name);
    if (ins == recipe.instruments.end())
        Fail(Join(where, "instrument"), "no instrument named '" + name + "'");
    t.instrument = &ins->second;
    t.gain = Number(j, "gain", 1.0, 0, 4, where);
    t.pan = Number(j, "pan", 0.0, -1, 1, where);
    t.gate = Number(j, "gate", 1.0, 0.01, 1, where);
    const double transpose = Number(j, "transpose", 0, -48, 48, where);
    const double start = Number(j, "start", 0, 0, 100000, where);
    std::vector<NoteEvent> own;
    if (auto it = j.find("notes"); it != j.end())
        ParseNoteList(*it, Join(where, "notes"), own);
    if (auto it = j.find("melody"); it != j.end())
        ParseMelody(*it, Join(where, "melody"), own);
    // `start` moves only the track's own notes; pattern uses are placed by their `at`.
    for (NoteEvent n : own) {
        n.beat += start;
        n.midi += transpose;
        t.notes.push_back(n);
    }
    if (auto it = j.find("patterns"); it != j.end()) {
        const std::string w = Join(where, "patterns");
        if (!it->is_array())
            Fail(w, "must be an array of {use, at, repeat, every, transpose, velocity}");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string uw = w + "[" + std::to_string(i) + "]";
            const json& u = (*it)[i];
            CheckKeys(u, uw, {"use", "at", "repeat", "every", "transpose", "velocity"});
            const std::string use = String(u, "use", "", uw);
            auto p = patterns.find(use);
            if (p == patterns.end())
                Fail(Join(uw, "use"), "no pattern named '" + use + "'");
            const double at = Number(u, "at", 0, 0, 100000, uw);
            const int repeat = static_cast<int>(Number(u, "repeat", 1, 1, 1000, uw));
            // The default is the pattern's own length, so repeats follow each other directly.
            const double every = Number(u, "every", p->second.length, 1e-3, 100000, uw);
            const double shift = transpose + Number(u, "transpose", 0, -48, 48, uw);
            const double velocity = Number(u, "velocity", 1, 0, 1, uw);
            for (int r = 0; r < repeat; ++r) {
                for (NoteEvent n : p->second.notes) {
                    // With at 4 and every 8, the third repeat (r = 2) puts a note from pattern
                    // beat 1 on beat 4 + 16 + 1 = 21. n is a copy, so the pattern stays as it was
                    // for the next repeat.
                    n.beat += at + r * every;
                    n.midi += shift;
                    n.velocity *= velocity;
                    t.notes.push_back(n);
                }
                AddNotes(t.notes, uw);
            }
        }
    }
    // Tested once all transposes are added: 60 + 48 + 48 = 156 is refused, although each number
    // was within its own range.
    for (const NoteEvent& n : t.notes) {
        if (n.midi < 0 || n.midi > 127)
            Fail(where, "a transposed note falls outside MIDI 0..127");
    }
    return t;
}

// The order of steps matters: tempo is read before anything given in beats is converted, and
// instruments and patterns come before the tracks that look them up by name.
Recipe ParseRecipe(const json& j) {
    CheckKeys(j, "",
              {"sampleRate", "channels", "tempo", "beatsPerBar", "loop", "bars", "beats", "seconds", "peak",
               "seed", "instruments", "patterns", "tracks", "echo", "reverb"});
    Recipe r;
    const double rate = Number(j, "sampleRate", 22050, 0, 1e6, "");
    if (rate != 11025 && rate != 22050 && rate != 44100 && rate != 48000)
        Fail("sampleRate", "must be 11025, 22050, 44100 or 48000");
    r.sampleRate = static_cast<int>(rate);
    const double channels = Number(j, "channels", 1, 1, 2, "");
    if (channels != 1 && channels != 2)
        Fail("channels", "must be 1 or 2");
    r.channels = static_cast<int>(channels);
    r.tempo = Number(j, "tempo", 90, 20, 400, "");
    r.beatsPerBar = Number(j, "beatsPerBar", 4, 1, 32, "");
    r.loop = Bool(j, "loop", false, "");
    r.peak = Number(j, "peak", 0.85, 0.01, 0.99, "");
    r.seed = static_cast<std::uint32_t>(Number(j, "seed", 1, 0, 4294967295.0, ""));
    const double beatSeconds = 60.0 / r.tempo;
    // Each key that is present adds 1. None is fine for a one-shot, whose length Render works out.
    const int lengthKeys = static_cast<int>(j.contains("bars")) + j.contains("beats") + j.contains("seconds");
    if (lengthKeys > 1)
        Fail("", "give only one of bars, beats, seconds");
    // Eight bars of 4 beats at tempo 90 come to 8 * 4 * 60 / 90 = 21.33 seconds.
    if (j.contains("bars"))
        r.lengthSeconds = Number(j, "bars", 0, 0.01, 10000, "") * r.beatsPerBar * beatSeconds;
    if (j.contains("beats"))
        r.lengthSeconds = Number(j, "beats", 0, 0.01, 100000, "") * beatSeconds;
    if (j.contains("seconds"))
        r.lengthSeconds = Number(j, "seconds", 0, 0.001, kMaxSeconds, "");
    if (r.loop && lengthKeys == 0)
        Fail("", "a looping recipe needs its length: bars, beats or seconds");
    // Bars and beats have wide ranges of their own, so the limit is tested on the seconds they
    // come to.
    if (r.lengthSeconds > kMaxSeconds)
        Fail("", "longer than the limit of 120 seconds");

    auto ins = j.find("instruments");
    if (ins == j.end() || !ins->is_object() || ins->empty())
        Fail("instruments", "must be an object naming at least one instrument");
    for (const auto& [name, value] : ins->items())
        r.instruments[name] = ParseInstrument(value, "instruments." + name);

    std::map<std::string, Pattern> patterns;
    if (auto it = j.find("patterns"); it != j.end()) {
        if (!it->is_object())
            Fail("patterns", "must be an object of named patterns");
        for (const auto& [name, value] : it->items())
            patterns[name] = ParsePattern(value, "patterns." + name);
    }

    auto tracks = j.find("tracks");
    if (tracks == j.end() || !tracks->is_array() || tracks->empty())
        Fail("tracks", "must be a non-empty array");
    std::size_t total = 0;
    for (std::size_t i = 0; i < tracks->size(); ++i) {
        r.tracks.push_back(ParseTrack((*tracks)[i], "tracks[" + std::to_string(i) + "]", r, patterns));
        total += r.tracks.back().notes.size();
        if (total > kMaxNotes)
            Fail("tracks", "too many notes (the limit is " + std::to_string(kMaxNotes) + ")");
    }
    if (total == 0)
        Fail("tracks", "no track has any notes");

    if (auto it = j.find("echo"); it != j.end()) {
        CheckKeys(*it, "echo", {"beats", "time", "feedback", "mix", "damp"});
        // Equal answers mean that both keys are there or neither is.
        if (it->contains("beats") == it->contains("time"))
            Fail("echo", "give exactly one of beats, time");
        r.echo = true;
        r.echoSeconds = it->contains("beats") ? Number(*it, "beats", 0, 0.01, 16, "echo") * beatSeconds
                                              : Number(*it, "time", 0, 0.001, 2, "echo");
        // A delay in beats depends on the tempo: 16 beats at tempo 90 would be 10.67 seconds. This
        // also bounds the delay line that ApplyEcho allocates.
        if (r.echoSeconds > 2.0)
            Fail("echo", "the delay must be 2 seconds or less");
        r.echoFeedback = Number(*it, "feedback", 0.3, 0, 0.9, "echo");
        r.echoMix = Number(*it, "mix", 0.3, 0, 1, "echo");
        r.echoDamp = Number(*it, "damp", 0.3, 0, 0.95, "echo");
    }
    if (auto it = j.find("reverb"); it != j.end()) {
        CheckKeys(*it, "reverb", {"size", "damp", "mix"});
        r.reverb = true;
        r.reverbSize = Number(*it, "size", 0.5, 0, 1, "reverb");
        r.reverbDamp = Number(*it, "damp", 0.5, 0, 1, "reverb");
        r.reverbMix = Number(*it, "mix", 0.25, 0, 1, "reverb");
    }
    return r;
}

// ---- voices ----

class Noise {
public:
    // The shifts in Next would keep a state of 0 at 0 for good, hence the move to 1. The
    // multiplier is odd, so different seeds start from different states, apart from that one case.
    explicit Noise(std::uint32_t seed) : m_State(seed * 2654435761u + 0x9E3779B9u) {
        if (m_State == 0)
            m_State = 1;
    }
    double Next() {  // -1..1
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        // The state lies between 1 and 4294967295, so the quotient is above 0 and at most 2.
        return static_cast<double>(m_State) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t m_State;
};

// Softens the jumps of saw and square waves so high notes do not alias harshly.
double PolyBlep(double t, double dt) {
    // t is the phase and dt its step per sample. Right after a jump the result climbs from -1 to
    // 0, and right before one from 0 to 1. A saw at phase 0 thus gives -1 - (-1) = 0, the middle
    // of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // The two windows stay apart only while dt is below 0.5; RenderNote caps it at 0.49.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Topology-preserving state-variable filter: stable for any cutoff below Nyquist.
class Svf {
public:
    double Process(double x, double cutoff, double resonance, double rate, FilterType type) {
        // Worked out anew on each call, so the cutoff may move from sample to sample. tan has no
        // bound as the cutoff nears half the rate; RenderNote's cap of 0.45 times the rate keeps g
        // below about 6.32.
        const double g = std::tan(kPi * cutoff / rate);
        // Resonance 0 gives a damping of 2, and the highest value a recipe may set, 0.95, gives
        // 0.1, which is a narrow peak that still dies away.
        const double k = 2.0 - 2.0 * resonance;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double v3 = x - m_Ic2;
        const double v1 = a1 * m_Ic1 + g * a1 * v3;
        const double v2 = m_Ic2 + g * v1;
        m_Ic1 = 2.0 * v1 - m_Ic1;
        m_Ic2 = 2.0 * v2 - m_Ic2;
        switch (type) {
            case FilterType::Lowpass:
                return v2;
            case FilterType::Highpass:
                return x - k * v1 - v2;
            case FilterType::Bandpass:
                return v1;
            case FilterType::None:
                break;
        }
        return x;
    }

private:
    // State carried from one sample to the next. RenderNote makes a new filter for each note, so
    // one note does not ring into another.
    double m_Ic1 = 0.0, m_Ic2 = 0.0;
};

double EnvelopeAt(const Instrument& ins, double t, double gate) {
    auto held = [&](double u) {
        if (u < ins.attack)
            return u / ins.attack;
        const double y = (u - ins.attack) / ins.decay;
        if (y < 1.0)
            return ins.sustain + (1.0 - ins.sustain) * (1.0 - y) * (1.0 - y) * (1.0 - y);
        return ins.sustain;
    };
    if (t < gate)
        return held(t);
    const double x = (t - gate) / ins.release;
    if (x >= 1.0)
        return 0.0;
    // The release starts from the level reached at the gate, so a note let go during its attack
    // does not jump: attack 0.1 and gate 0.05 start it from 0.5.
    return held(gate) * (1.0 - x) * (1.0 - x) * (1.0 - x);
}

// Renders one note into `out` (frames interleaved by channel); wraps round when `wrap`.
void RenderNote(const Recipe& r, const Track& track, const NoteEvent& n, Noise& noise,
                std::vector<float>& out, std::size_t frames, bool wrap) {
    const Instrument& ins = *track.instrument;
    const double rate = r.sampleRate;
    const double beatSeconds = 60.0 / r.tempo;
    const double gate = std::max(n.beats * track.gate * beatSeconds, 0.002);
    // With sustain 0 nothing sounds once the decay is over, so a long gate need not be rendered to
    // its end.
    const double holdEnd = ins.sustain <= 0.0 ? std::min(gate, ins.attack + ins.decay) : gate;
    double length = holdEnd + ins.release;
    const std::size_t start = static_cast<std::size_t>(std::llround(n.beat * beatSeconds * rate));
    if (wrap)
        length = std::min(length, frames / rate);  // a tail longer than the loop would play over itself
    const std::size_t count = static_cast<std::size_t>(length * rate);
    // MIDI 69 is 440 Hz and each 12 steps double it, so 60 gives 261.63 Hz.
    const double baseFreq = 440.0 * std::pow(2.0, (n.midi - 69.0) / 12.0);
    const double amp = n.velocity * ins.gain * track.gain;
    double gains[2] = {1.0, 1.0};
    if (r.channels == 2) {
        // The squares of the two gains add up to 2 at any pan. The centre gives 1 and 1, the same
        // level as mono, and hard left gives about 1.414 and 0.
        const double angle = (track.pan + 1.0) * kPi / 4.0;
        gains[0] = std::cos(angle) * std::numbers::sqrt2;
        gains[1] = std::sin(angle) * std::numbers::sqrt2;
    }
    // Each oscillator draws its start phase from the generator shared by all notes, so an added
    // note changes the phases and noise of those rendered after it. An unchanged recipe draws the
    // same values again.
    std::vector<double> phases(ins.oscillators.size());
    for (double& p : phases)
        p = (noise.Next() + 1.0) * 0.5;  // free-running phases keep detuned unisons alive
    double fmPhase = 0.0;
    double oscTotal = 0.0;
    for (const Oscillator& o : ins.oscillators) oscTotal += o.gain;
    // Only ever turns down: three oscillators at gain 1 get a third each, while one at 0.5 stays
    // at 0.5. If the gains are all 0, the note is silent.
    const double oscNorm = oscTotal > 0.0 ? 1.0 / std::max(1.0, oscTotal) : 0.0;
    Svf filter;
    // keyTrack 0 leaves the cutoff alone. At 1 it follows the pitch, so 2000 becomes about 4000
    // for MIDI 72, an octave above middle C.
    const double keyed = ins.cutoff * std::pow(baseFreq / 261.63, ins.keyTrack);
    const double nyquistSafe = rate * 0.45;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = i / rate;
        const double env = EnvelopeAt(ins, t, gate);
        double freq = baseFreq;
        // The pitch starts the full offset away from the note and glides back; after pitchTime
        // seconds about 37% of the offset is left.
        if (ins.pitchSemitones != 0.0)
            freq *= std::pow(2.0, ins.pitchSemitones * std::exp(-t / ins.pitchTime) / 12.0);
        if (ins.vibratoCents > 0.0 && ins.vibratoRate > 0.0) {
            // The delay is a fade-in and not a wait: the depth grows from the start of the note
            // and is full after vibratoDelay seconds.
            const double ramp = ins.vibratoDelay > 0.0 ? std::min(1.0, t / ins.vibratoDelay) : 1.0;
            freq *=
                std::pow(2.0, ramp * ins.vibratoCents / 1200.0 * std::sin(2.0 * kPi * ins.vibratoRate * t));
        }
        double fm = 0.0;
        if (ins.fmIndex > 0.0) {
            // The index is a phase shift in radians that only the sine wave below uses. The
            // modulator's phase advances with freq, so it follows the pitch glide and the vibrato.
            const double index = ins.fmDecay > 0.0 ? ins.fmIndex * std::exp(-t / ins.fmDecay) : ins.fmIndex;
            fm = index * std::sin(2.0 * kPi * fmPhase);
            fmPhase += freq * ins.fmRatio / rate;
            fmPhase -= std::floor(fmPhase);
        }
        double s = 0.0;
        for (std::size_t k = 0; k < ins.oscillators.size(); ++k) {
            const Oscillator& o = ins.oscillators[k];
            const double dt = std::min(freq * o.ratio / rate, 0.49);
            double& ph = phases[k];
            double v = 0.0;
            switch (o.wave) {
                case Wave::Sine:
                    v = std::sin(2.0 * kPi * ph + fm);
                    break;
                case Wave::Triangle:
                    v = 1.0 - 4.0 * std::abs(ph - 0.5);
                    break;
                case Wave::Saw:
                    v = 2.0 * ph - 1.0 - PolyBlep(ph, dt);
                    break;
                case Wave::Square: {
                    // q is the phase counted from the falling edge and wraps to 0 where ph reaches
                    // pulseWidth. The rise at phase 0 is softened with a plus, the fall with a
                    // minus.
                    double q = ph + (1.0 - o.pulseWidth);
                    q -= std::floor(q);
                    v = (ph < o.pulseWidth ? 1.0 : -1.0) + PolyBlep(ph, dt) - PolyBlep(q, dt);
                    break;
                }
                case Wave::Noise:
                    v = noise.Next();
                    break;
            }
            s += v * o.gain;
            ph += dt;
            ph -= std::floor(ph);
        }
        s *= oscNorm;
        if (ins.filter != FilterType::None) {
            // The envelope moves the cutoff by octaves: a setting of 2 opens it to four times the
            // keyed value at full level, and it sinks back as the note fades.
            const double cutoff =
                std::clamp(keyed * std::pow(2.0, ins.filterEnvOctaves * env), 20.0, nyquistSafe);
            s = filter.Process(s, cutoff, ins.resonance, rate, ins.filter);
        }
        s *= env * amp;
        std::size_t frame = start + i;
        // A loop carries the tail round to its beginning, while a one-shot drops what lies past
        // the end.
        if (frame >= frames) {
            if (!wrap)
                break;
            frame %= frames;
        }
        for (int c = 0; c < r.channels; ++c) out[frame * r.channels + c] += static_cast<float>(s * gains[c]);
    }
}

// ---- effects: each runs the buffer twice when looping so the start hears the end's tail ----

void ForEachPass(bool loop, std::size_t frames, const std::function<void(std::size_t, bool)>& step) {
    // Only the last pass writes. In a loop the first pass fills delay lines and filter states with
    // the end of the clip, and the second pass starts from there, so the seam sounds continuous.
    const int passes = loop ? 2 : 1;
    for (int p = 0; p < passes; ++p) {
        for (std::size_t i = 0; i < frames; ++i) step(i, p == passes - 1);
    }
}

void ApplyEcho(const Recipe& r, std::vector<float>& buf, std::size_t frames) {
    const std::size_t delay =
        std::max<std::size_t>(1, static_cast<std::size_t>(r.echoSeconds * r.sampleRate));
    for (int c = 0; c < r.channels; ++c) {
        std::vector<double> line(delay, 0.0);
        std::vector<float> dry(frames);
        for (std::size_t i = 0; i < frames; ++i) dry[i] = buf[i * r.channels + c];
        std::size_t pos = 0;
        double lp = 0.0;
        ForEachPass(r.loop, frames, [&](std::size_t i, bool write) {
            const double delayed = line[pos];
            // This low-pass sits in the feedback path alone, so the first repeat comes out
            // undamped and later ones grow duller. With damp 0, feedback 0.3 and mix 0.3 the
            // repeats have levels 0.3, 0.09 and 0.027.
            lp = delayed + r.echoDamp * (lp - delayed);
            line[pos] = dry[i] + lp * r.echoFeedback;
            pos = (pos + 1) % delay;
            if (write)
                buf[i * r.channels + c] = static_cast<float>(dry[i] + delayed * r.echoMix);
        });
    }
}

// A delay line fed back through a low-pass, which gives evenly spaced echoes that fade and lose
// their highs. The feedback must stay below 1 for them to die away; ApplyReverb passes 0.98 at
// most.
class Comb {
public:
    explicit Comb(std::size_t size) : m_Line(std::max<std::size_t>(size, 1), 0.0) {}
    double Process(double x, double feedback, double damp) {
        const double y = m_Line[m_Pos];
        m_Store = y * (1.0 - damp) + m_Store * damp;
        m_Line[m_Pos] = x + m_Store * feedback;
        m_Pos = (m_Pos + 1) % m_Line.size();
        return y;
    }

private:
    std::vector<double> m_Line;
    std::size_t m_Pos = 0;
    double m_Store = 0.0;
};

// Multiplies the echoes that the combs give. A single 1 going in comes out as -1 at once, then as
// 1, 0.5, 0.25 and so on, one line length apart.
class Allpass {
public:
    explicit Allpass(std::size_t size) : m_Line(std::max<std::size_t>(size, 1), 0.0) {}
    double Process(double x) {
        const double b = m_Line[m_Pos];
        m_Line[m_Pos] = x + b * 0.5;
        m_Pos = (m_Pos + 1) % m_Line.size();
        return b - x;
    }

private:
    std::vector<double> m_Line;
    std::size_t m_Pos = 0;
};

// A small comb-and-allpass room; the right channel's lines are a little longer for width.
void ApplyReverb(const Recipe& r, std::vector<float>& buf, std::size_t frames) {
    static const int kCombs[4] = {1116, 1188, 1277, 1356};
    static const int kAllpasses[2] = {556, 441};
    // Line lengths are scaled so that they last equally long at each rate: 1116 samples become 558
    // at 22050 Hz.
    const double scale = r.sampleRate / 44100.0;
    const double feedback = 0.7 + 0.28 * r.reverbSize;
    const double damp = 0.05 + 0.5 * r.reverbDamp;
    for (int c = 0; c < r.channels; ++c) {
        const int spread = c * 23;
        std::vector<Comb> combs;
        std::vector<Allpass> allpasses;
        for (int n : kCombs) combs.emplace_back(static_cast<std::size_t>((n + spread) * scale));
        for (int n : kAllpasses) allpasses.emplace_back(static_cast<std::size_t>((n + spread) * scale));
        std::vector<float> dry(frames);
        for (std::size_t i = 0; i < frames; ++i) dry[i] = buf[i * r.channels + c];
        ForEachPass(r.loop, frames, [&](std::size_t i, bool write) {
            // A quarter, because the outputs of four combs are added up.
            const double in = dry[i] * 0.25;
            double wet = 0.0;
            for (Comb& comb : combs) wet += comb.Process(in, feedback, damp);
            for (Allpass& ap : allpasses) wet = ap.Process(wet);
            // Even at mix 1 half of the dry sound remains; the default mix of 0.25 leaves 0.875 of
            // it.
            if (write)
                buf[i * r.channels + c] =
                    static_cast<float>(dry[i] * (1.0 - r.reverbMix * 0.5) + wet * r.reverbMix);
        });
    }
}

// Removes DC and sub-audio drift (one-pole high-pass near 10 Hz), then any remaining mean in a loop.
void RemoveDc(const Recipe& r, std::vector<float>& buf, std::size_t frames) {
    const double a = std::exp(-2.0 * kPi * 10.0 / r.sampleRate);
    for (int c = 0; c < r.channels; ++c) {
        std::vector<float> dry(frames);
        for (std::size_t i = 0; i < frames; ++i) dry[i] = buf[i * r.channels + c];
        double prevIn = 0.0, prevOut = 0.0;
        ForEachPass(r.loop, frames, [&](std::size_t i, bool write) {
            // A steady input cancels out in dry[i] - prevIn, and what is left shrinks by the
            // factor a with each sample.
            const double y = a * (prevOut + dry[i] - prevIn);
            prevIn = dry[i];
            prevOut = y;
            if (write)
                buf[i * r.channels + c] = static_cast<float>(y);
        });
        // In a loop an even shift does not disturb the seam. In a one-shot it would move silent
        // stretches away from zero.
        if (r.loop) {
            double mean = 0.0;
            for (std::size_t i = 0; i < frames; ++i) mean += buf[i * r.channels + c];
            mean /= static_cast<double>(frames);
            for (std::size_t i = 0; i < frames; ++i) buf[i * r.channels + c] -= static_cast<float>(mean);
        }
    }
}

// ---- output ----

// Little-endian fields written in place; the whole file is sized up front.
class WavWriter {
public:
    // `bytes` must cover everything written afterwards, as the write methods do not grow the
    // buffer.
    explicit WavWriter(std::size_t bytes) : m_Out(bytes, 0) {}
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) m_Out[m_Pos++] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
    }
    void U16(std::uint16_t v) {
        m_Out[m_Pos++] = static_cast<std::uint8_t>(v & 0xFF);
        m_Out[m_Pos++] = static_cast<std::uint8_t>(v >> 8);
    }
    void Tag(const char* tag) {
        for (int i = 0; i < 4; ++i) m_Out[m_Pos++] = static_cast<std::uint8_t>(tag[i]);
    }
    // Moves the buffer out, so this must be the last call on the writer.
    std::vector<std::uint8_t> Take() { return std::move(m_Out); }

private:
    std::vector<std::uint8_t> m_Out;
    std::size_t m_Pos = 0;
};

std::vector<std::uint8_t> WriteWav(const Recipe& r, const std::vector<float>& buf) {
    // Two bytes per sample. The longest clip, 120 seconds of stereo at 48000 Hz, takes 23,040,000
    // bytes and fits the 32-bit size fields.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(buf.size() * 2);
    WavWriter w(44 + static_cast<std::size_t>(dataBytes));
    w.Tag("RIFF");
    // The RIFF size does not count the first 8 bytes, so the 44-byte header adds 36.
    w.U32(36 + dataBytes);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(1);  // PCM
    w.U16(static_cast<std::uint16_t>(r.channels));
    w.U32(static_cast<std::uint32_t>(r.sampleRate));
    w.U32(static_cast<std::uint32_t>(r.sampleRate * r.channels * 2));
    w.U16(static_cast<std::uint16_t>(r.channels * 2));
    w.U16(16);
    w.Tag("data");
    w.U32(dataBytes);
    for (float f : buf) {
        // Both signs scale alike: -1 becomes -32767, which is stored as the bytes 01 80.
        const long v = std::lround(std::clamp(static_cast<double>(f), -1.0, 1.0) * 32767.0);
        w.U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return w.Take();
}

std::vector<std::uint8_t> Render(const Recipe& r) {
    const double beatSeconds = 60.0 / r.tempo;
    double seconds = r.lengthSeconds;
    // The clip then ends with the release that ends last. At tempo 120 a one-beat note on beat 2
    // with release 0.2 gives 1 + 0.5 + 0.2 = 1.7 seconds.
    if (seconds <= 0.0) {
        for (const Track& t : r.tracks) {
            const Instrument& ins = *t.instrument;
            for (const NoteEvent& n : t.notes) {
                const double gate = n.beats * t.gate * beatSeconds;
                const double hold = ins.sustain <= 0.0 ? std::min(gate, ins.attack + ins.decay) : gate;
                seconds = std::max(seconds, n.beat * beatSeconds + hold + ins.release);
            }
        }
        // Leaves room for four delay times of echo; the reverb adds its own share after that.
        // Whatever still rings at the end is cut off under the fade below.
        if (r.echo)
            seconds += r.echoSeconds * 4.0;
        if (r.reverb)
            seconds += 0.3 + r.reverbSize;
        if (seconds > kMaxSeconds)
            Fail("", "the notes run past the limit of 120 seconds");
    }
    const std::size_t frames =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(seconds * r.sampleRate)));
    for (std::size_t i = 0; i < r.tracks.size(); ++i) {
        for (const NoteEvent& n : r.tracks[i].notes) {
            // A given length may be too short for the notes. A tail may cross the end, but a note
            // that starts there is reported, as it would otherwise go missing or wrap round to the
            // beginning of a loop.
            if (n.beat * beatSeconds * r.sampleRate >= static_cast<double>(frames)) {
                std::ostringstream s;
                s << "a note starts at beat " << n.beat << ", after the end of the clip ("
                  << seconds / beatSeconds << " beats)";
                Fail("tracks[" + std::to_string(i) + "]", s.str());
            }
        }
    }
    std::vector<float> buf(frames * static_cast<std::size_t>(r.channels), 0.0f);
    Noise noise(r.seed);
    for (const Track& t : r.tracks) {
        for (const NoteEvent& n : t.notes) RenderNote(r, t, n, noise, buf, frames, r.loop);
    }
    // Echo runs before reverb so that the repeats get their share of the room, and the DC filter
    // follows so that it also covers what the effects add.
    if (r.echo)
        ApplyEcho(r, buf, frames);
    if (r.reverb)
        ApplyReverb(r, buf, frames);
    RemoveDc(r, buf, frames);
    if (!r.loop) {
        // A clip that ends mid-tail would click; fade its last 10 ms.
        const std::size_t fade = std::min<std::size_t>(frames, static_cast<std::size_t>(r.sampleRate / 100));
        // i counts back from the end: the last frame becomes 0 and the ones before it rise towards
        // full level. At 22050 Hz the fade takes 220 frames; a shorter clip is faded as a whole.
        for (std::size_t i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            for (int c = 0; c < r.channels; ++c) buf[(frames - 1 - i) * r.channels + c] *= g;
        }
    }
    float peak = 0.0f;
    for (float f : buf) peak = std::max(peak, std::abs(f));
    // Keeps the division below away from zero, and keeps a trace of rounding noise from being
    // raised to full level.
    if (!(peak > 1e-5f))
        Fail("", "the recipe renders only silence");
    // Raises as well as lowers: a mix that peaks at 0.17 with a target of 0.85 is multiplied by 5.
    // Instrument and track gains therefore set the balance between sounds, not the final loudness.
    const float gain = static_cast<float>(r.peak) / peak;
    for (float& f : buf) f *= gain;
    return WriteWav(r, buf);
}

}  // namespace

// An empty result means failure, with the reason in `error`; after a success `error` is empty.
std::vector<std::uint8_t> RenderSynthRecipe(const nlohmann::json& recipe, std::string& error) {
    error.clear();
    try {
        // The temporary Recipe lives until Render returns, which the instrument pointers in its
        // tracks rely on.
        return Render(ParseRecipe(recipe));
    } catch (const RecipeError& e) {
        error = "synth recipe: " + e.message;
    } catch (const std::bad_alloc&) {
        error = "synth recipe: out of memory while rendering";
    } catch (const std::exception& e) {
        error = std::string("synth recipe: ") + e.what();
    }
    return {};
}
