// A rectangular grid of cells, the drawing surface of the data generators (palette indices, flag fields).
#pragma once

#include <cstddef>
#include <vector>

namespace data_tools {

// Cells are stored row by row, top row first. Reading or writing outside the grid is a caller
// error; `contains` tells whether a position lies inside.
template <typename Cell>
class Grid {
 public:
  Grid() = default;
  Grid(int width, int height, Cell fill = Cell{})
      : width_(width < 0 ? 0 : width),
        height_(height < 0 ? 0 : height),
        cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

  int width() const { return width_; }
  int height() const { return height_; }

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  const Cell& at(int x, int y) const { return cells_[index(x, y)]; }
  Cell& at(int x, int y) { return cells_[index(x, y)]; }

  bool operator==(const Grid& other) const = default;

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace data_tools
