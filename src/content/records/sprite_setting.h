/*
 * Plain records for the sprite part of a resource list, which WholePicture in
 * resource_authoring.cpp fills for an uncut picture. SpriteSetting nests the others, and each
 * struct names its fields for JSON in one macro, so a new field belongs in that list too. Lengths
 * are in pixels except the bounds, which are in units.
 */
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/json_record.h"

namespace orvale {

struct Vector2_Json {
    float x = 0;
    float y = 0;

    ORVALE_JSON_FIELDS(x, y);
};

struct Vector3_Json {
    float x = 0;
    float y = 0;
    float z = 0;

    ORVALE_JSON_FIELDS(x, y, z);
};

// In pixels from the picture's lower left corner.
struct Rect_Json {
    // Size and edges are stored side by side and nothing here keeps them in step, so a writer sets
    // both: a picture 300 wide has width 300 and xMax 300, with x and xMin at 0.
    float width = 0;
    float height = 0;
    float x = 0;
    float xMin = 0;
    float xMax = 0;
    float y = 0;
    float yMin = 0;
    float yMax = 0;

    ORVALE_JSON_FIELDS(width, height, x, xMin, xMax, y, yMin, yMax);
};

struct Texture_Json {
    std::string name;
    int height = 0;
    int width = 0;
    // One of the filter numbers in resource_list.h.
    int filterMode = 0;

    ORVALE_JSON_FIELDS(name, height, width, filterMode);
};

// How a sprite is cut out of its picture.
struct SpriteSetting {
    // Nine-slice insets in pixels.
    struct Border {
        float w = 0;  // top
        float x = 0;  // left
        float y = 0;  // bottom
        float z = 0;  // right

        ORVALE_JSON_FIELDS(w, x, y, z);
    };

    // In units, measured from the sprite's centre when WholePicture writes them: pixels divided by
    // pixelsPerUnit, and Extents is half of Size.
    struct Bounds {
        Vector3_Json Center;
        Vector3_Json Min;
        Vector3_Json Max;
        Vector3_Json Size;
        Vector3_Json Extents;

        ORVALE_JSON_FIELDS(Center, Min, Max, Size, Extents);
    };

    bool associatedAlphaSplitTexture = false;
    Border border;
    Bounds bounds;
    bool packed = false;
    int spritePackingMode = 0;
    int spritePackingRotation = 0;
    // In pixels from the lower left corner of `rect`.
    Vector2_Json pivot;
    float pixelsPerUnit = 0;
    Rect_Json rect;
    Texture_Json texture;
    Rect_Json textureRect;
    Vector2_Json textureRectOffset;
    int spriteMeshType = 0;
    std::uint32_t extrude = 0;
    bool generatePhysicsShape = false;

    ORVALE_JSON_FIELDS(associatedAlphaSplitTexture, border, bounds, packed, spritePackingMode, spritePackingRotation,
                       pivot, pixelsPerUnit, rect, texture, textureRect, textureRectOffset, spriteMeshType, extrude,
                       generatePhysicsShape);
};

}  // namespace orvale
