// Every hand-made move of bytes the walks and the banked paths store with: runs
// copied or filled by fixed-size moves where a library call costs more than the
// run's bytes, and the moves into and out of a 64 KB window, which wrap at its end
// as 16-bit offsets do. A leaf: it knows nothing of targets, banks or the machine.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace zelmora::core {

// Runs up to 64 bytes are two overlapping fixed-size moves (or a few byte stores):
// a library call costs more than such a run's bytes.
template <uint32_t N>
inline void MoveEnds(uint8_t* dst, const uint8_t* src, uint32_t n) {
  if constexpr (N > 16) {
    // Wider than a vector register the two ends would go through the stack: halve them.
    MoveEnds<N / 2>(dst, src, N);
    MoveEnds<N / 2>(dst + n - N, src + n - N, N);
    return;
  }
  uint8_t head[N], tail[N];
  std::memcpy(head, src, N);
  std::memcpy(tail, src + n - N, N);
  std::memcpy(dst, head, N);
  std::memcpy(dst + n - N, tail, N);
}

// Runs of 1 to 8 bytes, common in run tables, cost one branch on their length:
// two overlapping 4-byte moves, or three byte moves below 4.
inline void MoveShort(uint8_t* dst, const uint8_t* src, uint32_t n) {
  if (n >= 4) {
    MoveEnds<4>(dst, src, n);
  } else if (n > 0) {
    const uint8_t first = src[0], middle = src[n / 2], last = src[n - 1];
    dst[0] = first;
    dst[n / 2] = middle;
    dst[n - 1] = last;
  }
}

// n >= 64 bytes in 64-byte AVX-512 moves: the first at 0, then one a cache line
// of the destination from its next line on, so that only the first and the last
// (which ends at n) can straddle two lines; a straddling store costs two.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx512f"), gnu::noinline]] inline void MoveWide(uint8_t* dst, const uint8_t* src, uint32_t n) {
  // Intrinsics, and this function's own target on the lambda: under generic tuning
  // a 64-byte memcpy would be cut into 16-byte pieces.
  const auto move = [dst, src](std::size_t at) __attribute__((target("avx512f"))) {
    _mm512_storeu_si512(dst + at, _mm512_loadu_si512(src + at));
  };
  const auto to = reinterpret_cast<std::uintptr_t>(dst), from = reinterpret_cast<std::uintptr_t>(src);
  if (to < from + n && from < to + n) [[unlikely]] {
    // A row moved within its own picture: the stores below would overwrite bytes not yet loaded.
    std::memmove(dst, src, n);
    return;
  }
  const std::size_t end = n;
  std::size_t at = 0;
  if (const std::size_t skew = reinterpret_cast<std::uintptr_t>(dst) & 63; skew != 0) {
    move(0);
    at = 64 - skew;
  }
  for (; at + 64 < end; at += 64) move(at);
  move(end - 64);
}
// Asked once, at start (the C library asks the same to pick its memcpy); false
// until then, and on a machine or system without AVX-512 registers.
inline const bool WideMoves = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") != 0;
}();
#else
inline void MoveWide(uint8_t* dst, const uint8_t* src, uint32_t n) { std::memmove(dst, src, n); }
inline const bool WideMoves = false;
#endif

// Moves of more than 64 bytes up to this long take MoveWide: a row of a few hundred
// bytes pays the library memcpy's call and size checks for each row, and its
// stores straddle lines where the destination does; past a few KB its own string
// move is the faster.
constexpr uint32_t kWideMovesUpTo = 4096;

// A move of more than 64 bytes.
inline void MoveLong(uint8_t* dst, const uint8_t* src, uint32_t n) {
  if (WideMoves && n <= kWideMovesUpTo) return MoveWide(dst, src, n);
  std::memcpy(dst, src, n);
}

inline void CopyBytes(uint8_t* dst, const uint8_t* src, uint32_t n) {
  if (n <= 8) {
    MoveShort(dst, src, n);
  } else if (n > 64) {
    MoveLong(dst, src, n);
  } else if (n > 32) {
    MoveEnds<32>(dst, src, n);
  } else if (n > 16) {
    MoveEnds<16>(dst, src, n);
  } else {
    MoveEnds<8>(dst, src, n);
  }
}

// n >= 16 bytes in 16-byte moves at 0, 16, ... and one ending at n: the fewest
// 16-byte stores that cover them.
[[gnu::always_inline]] inline void MoveBySixteen(uint8_t* dst, const uint8_t* src, uint32_t n) {
  const auto move = [&](uint32_t at) {
    uint8_t bytes[16];
    std::memcpy(bytes, src + at, 16);
    std::memcpy(dst + at, bytes, 16);
  };
  for (uint32_t at = 0; at + 16 < n; at += 16) move(at);
  move(n - 16);
}

// A run past 64 bytes: for a run table's runs (at most 255 bytes) the compiler
// makes memcpy a string move, whose start-up costs more than such a run's bytes;
// MoveWide where the machine has it, else 16-byte moves. Out of line, so that
// the walk's state can stay in registers.
[[gnu::noinline]] inline void CopyLongRun(uint8_t* dst, const uint8_t* src, uint32_t n) {
  if (WideMoves) return MoveWide(dst, src, n);
  MoveBySixteen(dst, src, n);
}

// A run of a run table, as CopyBytes copies it up to 64 bytes; short runs are
// asked for first, as CopyBytes asks: they are the most common.
inline void CopyRun(uint8_t* dst, const uint8_t* src, uint32_t n) {
  if (n <= 8) {
    MoveShort(dst, src, n);
  } else if (n <= 64) [[likely]] {
    CopyBytes(dst, src, n);
  } else {
    CopyLongRun(dst, src, n);
  }
}

// A row of n bytes, n known to the compiler: 16-byte moves at 0, 16, ... and one
// ending at n, the fewest stores that cover the row; below 16 bytes the widest power
// of two that fits, twice overlapping where it is not n itself. Longer rows than
// four moves take memcpy.
[[gnu::always_inline]] inline void MoveKnownRow(uint8_t* dst, const uint8_t* src, uint32_t n) {
  const auto move = [&]<uint32_t N>(std::integral_constant<uint32_t, N>, uint32_t at) {
    uint8_t bytes[N];
    std::memcpy(bytes, src + at, N);
    std::memcpy(dst + at, bytes, N);
  };
  const auto ends = [&]<uint32_t N>(std::integral_constant<uint32_t, N> width) {
    move(width, 0);
    if (n != N) move(width, n - N);
  };
  if (n > 64) {
    std::memcpy(dst, src, n);
  } else if (n >= 16) {
    MoveBySixteen(dst, src, n);
  } else if (n >= 8) {
    ends(std::integral_constant<uint32_t, 8>{});
  } else if (n >= 4) {
    ends(std::integral_constant<uint32_t, 4>{});
  } else if (n >= 2) {
    ends(std::integral_constant<uint32_t, 2>{});
  } else if (n == 1) {
    dst[0] = src[0];
  }
}

// A run of one colour with no call up to 128 bytes: a walk's state then stays in
// registers across its rows. Such a run is a fixed set of overlapping 16-byte
// stores (below 16 bytes two smaller ones), chosen by one branch on its size
// class; beyond, the library's fill of wider stores costs less than its call.
inline void FillBytes(uint8_t* dst, uint8_t colour, uint32_t n) {
  if (n < 16) {
    const uint64_t eight = colour * 0x0101010101010101u;
    const auto four = static_cast<uint32_t>(eight);
    if (n >= 8) {
      std::memcpy(dst, &eight, 8);
      std::memcpy(dst + n - 8, &eight, 8);
    } else if (n >= 4) {
      std::memcpy(dst, &four, 4);
      std::memcpy(dst + n - 4, &four, 4);
    } else if (n > 0) {
      dst[0] = dst[n / 2] = dst[n - 1] = colour;
    }
    return;
  }
  if (n > 128) {
    std::memset(dst, colour, n);
    return;
  }
  uint8_t sixteen[16];
  for (uint8_t& byte : sixteen) byte = colour;
  // The first 16 * k bytes, then the last 16 * k, which meet or overlap them.
  const auto ends = [&](uint32_t k) {
    for (uint32_t i = 0; i < k; ++i) std::memcpy(dst + 16 * i, sixteen, 16);
    for (uint32_t i = 0; i < k; ++i) std::memcpy(dst + n - 16 * (k - i), sixteen, 16);
  };
  if (n <= 32) {
    ends(1);
  } else if (n <= 64) {
    ends(2);
  } else {
    ends(4);
  }
}

// One view of video memory, one bank: offsets into it wrap at its end.
constexpr uint32_t kWindowBytes = 64 * 1024;

// part(viewOffset, index, n) for each piece of `count` bytes from `offset` in a
// window, wrapping at its end.
template <typename Part>
void WrapInWindow(uint16_t offset, uint32_t count, Part part) {
  if (count == 0) return;
  const uint32_t first = std::min<uint32_t>(count, kWindowBytes - offset);
  part(offset, 0, first);
  if (first < count) part(0, first, count - first);
}

inline void CopyToWindow(uint8_t* view, uint16_t offset, const uint8_t* src, uint32_t count) {
  WrapInWindow(offset, count, [&](uint32_t at, uint32_t index, uint32_t n) { std::memcpy(view + at, src + index, n); });
}

inline void CopyFromWindow(uint8_t* dst, const uint8_t* view, uint16_t offset, uint32_t count) {
  WrapInWindow(offset, count, [&](uint32_t at, uint32_t index, uint32_t n) { std::memcpy(dst + index, view + at, n); });
}

inline void FillWindow(uint8_t* view, uint16_t offset, uint8_t colour, uint32_t count) {
  WrapInWindow(offset, count, [&](uint32_t at, uint32_t, uint32_t n) { std::memset(view + at, colour, n); });
}

// `rows` bytes of colour `width` apart down a window from `offset`, wrapping at its end.
inline void StoreDown(uint8_t* view, uint16_t offset, uint16_t width, int32_t rows, uint8_t colour) {
  while (rows > 0) {
    const int32_t fit = std::min<int32_t>(rows, (kWindowBytes - 1 - offset) / width + 1);  // before the wrap
    uint8_t* const stop = view + offset + static_cast<std::size_t>(fit) * width;
    for (uint8_t* at = view + offset; at != stop; at += width) *at = colour;
    offset = static_cast<uint16_t>(offset + static_cast<uint32_t>(fit) * width);
    rows -= fit;
  }
}

}  // namespace zelmora::core
