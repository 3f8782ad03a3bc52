#include "audio/SoundDecoder.h"

#include <cmath>
#include <unistd.h>

#include <sndfile.h>

#include "base/FileRead.h"

AudioResult DecodeSoundFile(const std::string& path, DecodedSound* out)
{
    if (!out || path.empty())
        return AUDIO_ERR_INVALID_PARAM;
    *out = DecodedSound{};
    if (KindOfFile(path) == FileKind::Missing)
        return AUDIO_ERR_FILE_NOT_FOUND;
    // Only a regular file, opened without blocking: libsndfile would wait on
    // a FIFO for ever.
    std::string reason;
    const int fd = OpenRegularFile(path, reason);
    if (fd < 0) {
        // Not a sound at all (a folder, a FIFO), or a file nobody may read.
        std::string special;
        return IsSpecialFile(path, special) ? AUDIO_ERR_FILE_BAD : AUDIO_ERR_FILE_NOT_FOUND;
    }

    SF_INFO info{};
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_TRUE);
    if (!file)
        return AUDIO_ERR_FILE_BAD;
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        sf_close(file);
        return info.channels > 2 ? AUDIO_ERR_FORMAT : AUDIO_ERR_FILE_BAD;
    }

    const int channels = info.channels;
    constexpr sf_count_t kChunkFrames = 4096;
    std::vector<float> chunk(static_cast<size_t>(kChunkFrames * channels));
    std::vector<float>& samples = out->samples;
    for (;;) {
        const sf_count_t got = sf_readf_float(file, chunk.data(), kChunkFrames);
        if (got <= 0)
            break;
        for (sf_count_t i = 0; i < got; ++i) {
            const float left = chunk[static_cast<size_t>(i * channels)];
            const float right = channels == 2 ? chunk[static_cast<size_t>(i * 2 + 1)] : left;
            // A damaged stream must not feed NaN or infinities to the mixer.
            samples.push_back(std::isfinite(left) ? left : 0.0f);
            samples.push_back(std::isfinite(right) ? right : 0.0f);
        }
    }
    sf_close(file);

    out->sampleRate = info.samplerate;
    out->frames = static_cast<long long>(samples.size() / 2);
    if (out->frames == 0) {
        *out = DecodedSound{};
        return AUDIO_ERR_FILE_BAD;
    }
    return AUDIO_OK;
}
