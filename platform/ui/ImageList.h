// An image list: pictures of one size, for controls that show them by index.
//
//   ui::ImageList list(48, 70);
//   list.add(image);                 // scaled to the list's size
#pragma once

#include <QImage>
#include <vector>

namespace ui {

class ImageList {
 public:
  ImageList(int width, int height) : width_(width), height_(height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  int count() const { return int(images_.size()); }
  const QImage& image(int index) const { return images_.at(size_t(index)); }
  void add(const QImage& image) {
    images_.push_back(image.size() == QSize(width_, height_) ? image : image.scaled(width_, height_));
  }

 private:
  int width_, height_;
  std::vector<QImage> images_;
};

}  // namespace ui
