#ifndef ZQR_ZQR_EXPORT_H
#define ZQR_ZQR_EXPORT_H

/// Marks what the shared library exports. Everything else is hidden.
#define ZQR_API __attribute__((visibility("default")))

#endif  // ZQR_ZQR_EXPORT_H
