// turf_figurekit --kit content/art/kit/figures.svg --in SCENE.svg --out OUT.svg
// Writes the picture with every <fig/> and <horse/> built from the figure kit's parts. A picture without
// any is written unchanged. Exits non-zero, naming the file and line, when a figure cannot be built.
#include "FigureKit.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    std::string kit, in, out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string* target = arg == "--kit" ? &kit : arg == "--in" ? &in : arg == "--out" ? &out : nullptr;
        if (!target || i + 1 >= argc) {
            std::fprintf(stderr, "turf_figurekit: unknown or incomplete argument \"%s\"\n"
                                 "usage: turf_figurekit --kit FILE --in SVG --out SVG\n", arg.c_str());
            return 2;
        }
        *target = argv[++i];
    }
    if (kit.empty() || in.empty() || out.empty()) {
        std::fprintf(stderr, "usage: turf_figurekit --kit FILE --in SVG --out SVG\n");
        return 2;
    }
    try {
        const auto parts = turf::FigureKit::Load(kit);
        std::ifstream source(in, std::ios::binary);
        if (!source)
            throw std::runtime_error(in + ": cannot read the picture");
        std::stringstream text;
        text << source.rdbuf();
        const std::string composed = parts.Compose(text.str(), in);
        const std::string temporary = out + ".part";
        {
            std::ofstream sink(temporary, std::ios::binary | std::ios::trunc);
            sink << composed;
            if (!sink.flush())
                throw std::runtime_error(out + ": cannot write the composed picture");
        }
        if (std::rename(temporary.c_str(), out.c_str()) != 0)
            throw std::runtime_error(out + ": cannot write the composed picture");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "turf_figurekit: %s\n", error.what());
        return 1;
    }
    return 0;
}
