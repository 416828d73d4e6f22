// tovex_wavgen: writes the WAV file of every sound in the given descriptions (see
// engine/audio/sound_synth.h) below the output folder, then touches the stamp file.
//   tovex_wavgen --out build/res --stamp sounds.stamp tools/sounds/*.json
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/audio/sound_synth.h"
#include "engine/audio/wav_format.h"

namespace {

// Replaces an existing file. An error in creating the folders is not returned by itself: without
// the folder the stream fails to open, the write does nothing and the result is false.
bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

// Stops with 1 at the first failure. WAV files written before it stay on disk, but the stamp is
// left as it was.
int main(int argc, char** argv) {
    CLI::App app{"Synthesises sound descriptions into WAV files"};
    std::string outDir, stamp;
    std::vector<std::string> descriptions;
    app.add_option("--out", outDir, "resource folder the files go below")->required();
    app.add_option("--stamp", stamp, "file touched after a successful run");
    app.add_option("descriptions", descriptions, "JSON descriptions")->required();
    CLI11_PARSE(app, argc, argv);

    int written = 0;
    for (const std::string& file : descriptions) {
        std::ifstream in(file);
        // The false turns off exceptions, so bad input comes back as a discarded value. A file
        // that cannot be opened reads as empty and ends in the same error.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) {
            std::cerr << file << ": not valid JSON\n";
            return 1;
        }
        engine::Result<engine::SynthBank> bank = engine::ParseSynthBank(j);
        if (!bank) {
            std::cerr << file << ": " << bank.Error() << "\n";
            return 1;
        }
        for (const engine::SynthSound& sound : bank->sounds) {
            const std::vector<float> samples = engine::RenderSound(sound, bank->sampleRate);
            const auto path = std::filesystem::path(outDir) / bank->folder / (sound.name + ".wav");
            // WriteFile creates the bank's folder when needed, so nothing has to prepare the
            // output tree.
            if (!WriteFile(path, engine::EncodeWav16(bank->sampleRate, 1, samples))) {
                std::cerr << path.string() << ": cannot be written\n";
                return 1;
            }
            ++written;
        }
    }
    // Reached only after all descriptions have succeeded, so a build that compares the stamp's
    // time will not take a failed run for a finished one.
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << written << " sounds\n";
    return 0;
}
