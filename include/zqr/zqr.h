/// @file
/// All of libZQRLib. Start reading at the class ZQRLib.

#ifndef ZQR_ZQR_H
#define ZQR_ZQR_H

#include <zqr/ZQRExtractObject.h>
#include <zqr/ZQRLib.h>
#include <zqr/ZQRLib_Exceptions.h>
#include <zqr/zqr_eio.h>

#endif  // ZQR_ZQR_H
