// The growable byte area the compiled image is built in.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace ktwext {

class ImageBuffer {
 public:
  static constexpr uint32_t kStep = 32768;

  ImageBuffer() = default;
  ~ImageBuffer() { std::free(data_); }
  ImageBuffer(const ImageBuffer&) = delete;
  ImageBuffer& operator=(const ImageBuffer&) = delete;

  bool init() {
    std::free(data_);
    data_ = static_cast<unsigned char*>(std::calloc(kStep, 1));
    capacity_ = data_ ? kStep : 0;
    used_ = 0;
    return data_ != nullptr;
  }
  // Appends; false when there is no buffer or no storage.
  bool add(const void* bytes, uint32_t length, uint32_t* offset) {
    if (data_ == nullptr) return false;
    if (length > capacity_ - used_) {
      // Grows by a step, or by the request when it is longer than a step.
      uint64_t grown = uint64_t{capacity_} + (length > kStep ? length : kStep);
      if (grown > 0xFFFFFFFFu) return false;
      auto* bigger = static_cast<unsigned char*>(std::realloc(data_, grown));
      if (bigger == nullptr) return false;
      std::memset(bigger + capacity_, 0, grown - capacity_);
      data_ = bigger;
      capacity_ = static_cast<uint32_t>(grown);
    }
    if (offset != nullptr) *offset = used_;
    if (length > 0) std::memcpy(data_ + used_, bytes, length);
    used_ += length;
    return true;
  }
  // Overwrites bytes already placed; false when the range leaves the buffer.
  bool alter(uint32_t position, const void* bytes, uint32_t length) {
    if (data_ == nullptr || position > capacity_ || length > capacity_ - position) return false;
    std::memcpy(data_ + position, bytes, length);
    return true;
  }
  uint32_t size() const { return used_; }
  uint32_t capacity() const { return capacity_; }
  // Hands the area over; the buffer forgets it.
  unsigned char* release() {
    unsigned char* out = data_;
    data_ = nullptr;
    capacity_ = used_ = 0;
    return out;
  }
  void clear() {
    std::free(data_);
    data_ = nullptr;
    capacity_ = used_ = 0;
  }

 private:
  unsigned char* data_ = nullptr;
  uint32_t capacity_ = 0;
  uint32_t used_ = 0;
};

}  // namespace ktwext
