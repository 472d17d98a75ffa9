// A sound asset: its name, format and length, read from WAV or Ogg Vorbis bytes.
// The bytes are kept until a playing backend decodes them into its own form (`Native`);
// the headless backend never does, so headless clips keep name, length and bytes only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// What a backend keeps per clip once decoded (an SDL_mixer chunk, say).
class AudioClipNative {
public:
    virtual ~AudioClipNative() = default;
};

class AudioClip : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::AudioClip;

    // ---- making ----
    // None, with `error` set, when the bytes are neither a PCM WAV nor an Ogg Vorbis file.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                std::string& error);
    // A 16-bit PCM clip made in code (tests, generated effects); samples interleaved by channel.
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, int frequency, int channels,
                                                std::span<const std::int16_t> samples);

    AudioClip(std::string name, std::vector<std::uint8_t> bytes, int frequency, int channels, double length);

    // ---- format ----
    double Length() const { return m_Length; }  // seconds
    int Frequency() const { return m_Frequency; }
    int Channels() const { return m_Channels; }
    const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }  // empty once decoded

    // ---- backend data ----
    AudioClipNative* Native() const { return m_Native.get(); }
    void SetNative(std::unique_ptr<AudioClipNative> native, bool dropBytes);

private:
    std::vector<std::uint8_t> m_Bytes;
    int m_Frequency;
    int m_Channels;
    double m_Length;
    std::unique_ptr<AudioClipNative> m_Native;
};

}  // namespace engine
