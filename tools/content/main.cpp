// tovex-content: packs the content folders into the application folder (see content_packer.h).
//   tovex-content --res res --app build/app --build-time 638000000000000000
#include <CLI/CLI.hpp>

#include <cstdio>

#include "tools/content/content_packer.h"

int main(int argc, char** argv) {
    CLI::App app{"Packs content folders into asset bundles and writes the application's asset table"};
    tools::PackOptions options;
    app.add_option("--res", options.roots, "content root (repeatable; folders of one name merge)")->required();
    app.add_option("--app", options.appFolder, "application folder to write into")->required();
    std::int64_t unixSeconds = 0;
    auto* ticks = app.add_option("--build-time", options.buildTime, "build time in 100 ns ticks since 0001-01-01");
    app.add_option("--build-time-unix", unixSeconds, "build time as Unix seconds (the commit time)")->excludes(ticks);
    // The macro returns from main itself on a parse error or a request for help, so the code below
    // runs only with options that parsed.
    CLI11_PARSE(app, argc, argv);
    // Zero stands for an option that was not given, so --build-time-unix 0 leaves
    // options.buildTime as it was.
    if (unixSeconds != 0) options.buildTime = tools::TicksFromUnixSeconds(unixSeconds);

    const tools::PackResult result = tools::PackContent(options);
    // Printed before the result is tested, so messages reach stderr even when the packing
    // succeeds, and stdout carries only the summary.
    for (const std::string& error : result.errors) std::fprintf(stderr, "tovex-content: %s\n", error.c_str());
    if (!result.ok) return 1;
    std::printf("tovex-content: %d bundles, %d assets\n", result.bundleCount, result.assetCount);
    return 0;
}
