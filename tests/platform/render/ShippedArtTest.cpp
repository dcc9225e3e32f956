#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Every drawing the game ships must rasterise at its own size: a file nanosvg cannot read
// would show up as a magenta stand-in in the game.
TEST(ShippedArt, EverySvgInTheDataFolderRasterises) {
    const auto root = std::filesystem::path(MOONSTEP_SOURCE_DIR) / "data";
    std::vector<std::string> failed;
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".svg") continue;
        ++count;
        SDL_Surface* s = IMG_Load(entry.path().string().c_str());
        if (!s || s->w <= 0 || s->h <= 0) failed.push_back(entry.path().lexically_relative(root).string());
        if (s) SDL_FreeSurface(s);
    }
    EXPECT_GT(count, 300) << "the art folders should be there";
    EXPECT_TRUE(failed.empty()) << failed.size() << " drawings do not rasterise, e.g. "
                                << (failed.empty() ? "" : failed[0]);
}

}  // namespace
