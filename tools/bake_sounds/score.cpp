// Parser of the line-based score format.
#include "score.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace bake {

namespace {

// Reads a score line by line into the maps of Score, then checks the song against the sections
// once the whole file is known. The first word of a line picks its meaning; a section line sets
// the target for the chord, pad, melody and pattern lines below it. Note and chord names share one
// letter table that counts semitones up from C. Bar checks use the step count known at that
// moment, so a steps line has to come before the patterns and melodies that depend on it.
int pitchClass(char letter) {
  static const int classes[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (letter < 'A' || letter > 'G') return -1;
  return classes[letter - 'A'];
}

// Splits "key=value" into its parts; false without '='.
bool splitKeyValue(const std::string& token, std::string& key, std::string& value) {
  auto eq = token.find('=');
  if (eq == std::string::npos) return false;
  key = token.substr(0, eq);
  value = token.substr(eq + 1);
  return true;
}

bool applySetting(const std::string& key, float v, const std::string& text, VoiceParams& p,
                  LaneMix& m) {
  // The caller passes the value both as a number and as text. Only wave reads the text, and for
  // that key v is just 0.
  if (key == "wave")
    p.wave = waveNamed(text);
  else if (key == "gain")
    p.gain = v;
  else if (key == "cutoff")
    p.cutoff = v;
  else if (key == "env")
    p.envCutoff = v;
  else if (key == "res")
    p.resonance = v;
  else if (key == "unison")
    p.unison = static_cast<int>(v);
  else if (key == "detune")
    p.detune = v;
  else if (key == "vibrato")
    p.vibrato = v;
  else if (key == "drive")
    p.drive = v;
  else if (key == "pan")
    p.pan = v;
  else if (key == "width")
    p.width = v;
  else if (key == "attack")
    p.env.attack = v;
  else if (key == "decay")
    p.env.decay = v;
  else if (key == "sustain")
    p.env.sustain = v;
  else if (key == "release")
    p.env.release = v;
  else if (key == "delay")
    m.delayBeats = v;
  else if (key == "feedback")
    m.feedback = v;
  else if (key == "echo")
    m.echoMix = v;
  else if (key == "octave")
    m.octave = static_cast<int>(v);
  else
    return false;
  return true;
}

}  // namespace

// Adds the accidental to the letter's class and then the octave: A4 gives 12 * 5 + 9 = 69, Bb3
// gives 12 * 4 + 10 = 58. The class is not wrapped, so Cb4 becomes 59, one semitone below C4, as
// it should in pitch. On failure midi is left untouched.
bool parseNote(const std::string& name, int& midi) {
  if (name.size() < 2) return false;
  int pc = pitchClass(name[0]);
  if (pc < 0) return false;
  size_t i = 1;
  if (name[i] == '#') {
    ++pc;
    ++i;
  } else if (name[i] == 'b') {
    --pc;
    ++i;
  }
  if (i >= name.size()) return false;
  try {
    size_t used = 0;
    int octave = std::stoi(name.substr(i), &used);
    // stoi stops at the first character it cannot use, so this comparison is what rejects a name
    // like A4x.
    if (i + used != name.size()) return false;
    midi = 12 * (octave + 1) + pc;
  } catch (...) {
    return false;
  }
  return true;
}

// Splits the name into a root and a suffix that must match the table exactly. A bare root has an
// empty suffix and gets the major triad. rootClass may already be set when an unknown suffix makes
// the call fail.
bool parseChord(const std::string& name, int& rootClass, std::vector<int>& tones) {
  if (name.empty()) return false;
  int pc = pitchClass(name[0]);
  if (pc < 0) return false;
  size_t i = 1;
  if (i < name.size() && name[i] == '#') {
    ++pc;
    ++i;
  } else if (i < name.size() && name[i] == 'b') {
    --pc;
    ++i;
  }
  // An accidental can step outside the octave: Cb gives -1 and wraps to 11, B# gives 12 and wraps
  // to 0.
  rootClass = (pc + 12) % 12;
  static const std::map<std::string, std::vector<int>> qualities = {
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
      {"m7", {0, 3, 7, 10}},   {"maj7", {0, 4, 7, 11}},  {"sus4", {0, 5, 7}},
      {"sus2", {0, 2, 7}},     {"dim", {0, 3, 6}},       {"5", {0, 7}},
      {"add9", {0, 4, 7, 14}}, {"madd9", {0, 3, 7, 14}},
  };
  auto q = qualities.find(name.substr(i));
  if (q == qualities.end()) return false;
  tones = q->second;
  return true;
}

bool loadScore(const std::string& path, Score& score, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot open";
    return false;
  }
  std::string line;
  int lineNo = 0;
  // Points into score.sections. Adding other sections later does not invalidate it, because
  // std::map leaves existing nodes where they are.
  Section* section = nullptr;
  auto fail = [&](const std::string& what) {
    error = path + ":" + std::to_string(lineNo) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // A comment starts with '#' at the start of a word; inside a word it is a sharp.
    for (size_t i = 0; i < line.size(); ++i)
      if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
        // With the cut made only at the start of a word, "C#5:2 # hook" keeps C#5:2 and loses the
        // rest.
        line.erase(i);
        break;
      }
    std::istringstream words(line);
    std::string head;
    if (!(words >> head)) continue;
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);

    // Number conversions without a handler of their own throw into the catch below, which turns
    // them into a message with the line number.
    try {
      if (head == "tempo" && rest.size() == 1) {
        score.tempo = std::stof(rest[0]);
      } else if (head == "steps" && rest.size() == 1) {
        score.stepsPerBar = std::stoi(rest[0]);
      } else if (head == "peak" && rest.size() == 1) {
        score.peakDb = std::stof(rest[0]);
      } else if (head == "sound" && !rest.empty()) {
        // Looking up the name creates default settings on first use. A second sound line for the
        // same name therefore changes just the keys it lists.
        VoiceParams& p = score.voices[rest[0]];
        LaneMix& m = score.mixes[rest[0]];
        for (size_t k = 1; k < rest.size(); ++k) {
          std::string key, value;
          if (!splitKeyValue(rest[k], key, value)) return fail("expected key=value: " + rest[k]);
          float v = 0.f;
          if (key != "wave") {
            try {
              v = std::stof(value);
            } catch (...) {
              return fail("not a number: " + rest[k]);
            }
          }
          if (!applySetting(key, v, value, p, m)) return fail("unknown setting: " + key);
        }
      } else if (head == "section" && rest.size() == 2) {
        section = &score.sections[rest[0]];
        section->bars = std::stoi(rest[1]);
      } else if (head == "song") {
        // Several song lines add up to one long order of sections.
        score.song.insert(score.song.end(), rest.begin(), rest.end());
      } else if (!section) {
        return fail("'" + head + "' outside a section");
      } else if (head == "chords") {
        // Chords are parsed here just to report a bad name with its line number; the section keeps
        // the names, not the tones.
        for (const auto& c : rest) {
          int root;
          std::vector<int> tones;
          if (!parseChord(c, root, tones)) return fail("unknown chord: " + c);
        }
        section->chords = rest;
      } else if (head == "pad" && rest.size() == 1) {
        section->pad = rest[0] == "on";
      } else if (head.rfind("lead", 0) == 0) {
        // Any head that begins with "lead" is a melody lane, so lead and lead2 are stored
        // separately under their full names.
        auto& notes = section->melodies[head];
        // A reference into the section, starting at 0 for a new lane. Further lines of the same
        // lane carry on from the step where the previous one ended.
        int& step = section->melodyLength[head];
        for (const auto& tok : rest) {
          if (tok == "|") {
            // A bar line adds no time; it only asserts the position. With 16 steps per bar it is
            // accepted after 0, 16 or 32 steps and rejected after 15.
            if (step % score.stepsPerBar != 0)
              return fail(head + ": bar line after " + std::to_string(step) + " steps");
            continue;
          }
          auto colon = tok.find(':');
          std::string pitch = tok.substr(0, colon);
          int len = 1;
          if (colon != std::string::npos) {
            try {
              len = std::stoi(tok.substr(colon + 1));
            } catch (...) {
              return fail("bad length: " + tok);
            }
          }
          // A dash is a rest: it moves the position without storing a note. "A4:2 -:2 C5" puts
          // notes at steps 0 and 4 and ends at step 5.
          if (pitch != "-") {
            int midi;
            if (!parseNote(pitch, midi)) return fail("unknown note: " + tok);
            notes.push_back({step, len, midi});
          }
          step += len;
        }
      } else {
        // Other heads become pattern lanes with one word per bar. The loop variable is a
        // reference, so the expanded form of "_" is what gets stored.
        for (auto& bar : rest) {
          if (bar == "_") bar.assign(score.stepsPerBar, '.');  // an empty bar
          if (static_cast<int>(bar.size()) != score.stepsPerBar)
            return fail("pattern '" + bar + "' is not one bar long");
        }
        section->patterns[head] = rest;
      }
    } catch (const std::exception&) {
      return fail("bad number");
    }
  }
  // These checks wait for the end of the file because a song line may name sections that are
  // defined further down.
  if (score.song.empty()) return fail("no song line");
  for (const auto& name : score.song) {
    auto s = score.sections.find(name);
    if (s == score.sections.end()) return fail("song names unknown section " + name);
    if (s->second.chords.empty()) return fail("section " + name + " has no chords");
    // A melody has to fill its section exactly: 4 bars of 16 steps need 64 steps, rests included.
    // Lanes with no line in the section have no entry here and are not checked.
    for (const auto& [lane, steps] : s->second.melodyLength)
      if (steps != s->second.bars * score.stepsPerBar)
        return fail("section " + name + ": " + lane + " spans " + std::to_string(steps) +
                    " steps, the section has " +
                    std::to_string(s->second.bars * score.stepsPerBar));
  }
  return true;
}

}  // namespace bake
