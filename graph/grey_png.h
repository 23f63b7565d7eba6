// A grey-scale image as the bytes of a PNG file, for a picture that carries its raster inside
// (the SVG's B-scan): eight bits a pixel, the image data in stored deflate blocks, so that no
// compression library is needed.
#pragma once

#include <cstdint>
#include <string>

// The PNG of `columns` x `rows` levels given row after row from the bottom (as a scene holds
// them); the file's rows run from the top.
std::string GreyPng(int columns, int rows, const std::uint8_t* levels);

// The bytes in base64, for a data URI.
std::string Base64(const std::string& bytes);
