/*
 * Gives each C object a move-only owner that calls the matching release function when it goes out
 * of scope. The release function is a template argument of Deleter, so the choice is made at
 * compile time and a handle stores only the pointer. Wrap only a reference that you own: a
 * borrowed pointer needs its own reference first, or the object is released once too often.
 */
#pragma once
// Owning handles for the C libraries behind the documents: cairo, Pango/GLib, fontconfig,
// FreeType and HarfBuzz. Each alias frees its object exactly once, on every path.

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <glib-object.h>
#include <hb.h>
#include <pango/pango.h>

#include <memory>

namespace mathpractice::handles {

template <typename T, auto Free>
struct Deleter {
    void operator()(T* object) const noexcept {
        if (object != nullptr) Free(object);
    }
};

template <typename T, auto Free>
using Owned = std::unique_ptr<T, Deleter<T, Free>>;

// Takes an untyped pointer, so one function serves as the Free argument for each GObject type.
inline void unref_gobject(gpointer object) noexcept { g_object_unref(object); }

// GObject types (PangoFontMap, PangoContext, PangoLayout, PangoFont) share one release call.
template <typename T>
using GObjectPtr = std::unique_ptr<T, Deleter<T, &unref_gobject>>;

using CairoSurfacePtr = Owned<cairo_surface_t, &cairo_surface_destroy>;
using CairoPtr = Owned<cairo_t, &cairo_destroy>;
using CairoFontOptionsPtr = Owned<cairo_font_options_t, &cairo_font_options_destroy>;
using CairoFontFacePtr = Owned<cairo_font_face_t, &cairo_font_face_destroy>;
using CairoScaledFontPtr = Owned<cairo_scaled_font_t, &cairo_scaled_font_destroy>;

using HbFontPtr = Owned<hb_font_t, &hb_font_destroy>;
using HbFacePtr = Owned<hb_face_t, &hb_face_destroy>;
using HbBufferPtr = Owned<hb_buffer_t, &hb_buffer_destroy>;

using FontDescriptionPtr = Owned<PangoFontDescription, &pango_font_description_free>;
using FontMetricsPtr = Owned<PangoFontMetrics, &pango_font_metrics_unref>;
using GCharPtr = Owned<gchar, &g_free>;

using FcConfigPtr = Owned<FcConfig, &FcConfigDestroy>;
using FcPatternPtr = Owned<FcPattern, &FcPatternDestroy>;
using FcFontSetPtr = Owned<FcFontSet, &FcFontSetDestroy>;
using FcObjectSetPtr = Owned<FcObjectSet, &FcObjectSetDestroy>;

// Drops the FT_Error result. FT_Done_FreeType also destroys the faces still open in its library,
// so an FtFacePtr must go before its FtLibraryPtr: declare the library first.
inline void done_face(FT_Face face) noexcept { FT_Done_Face(face); }
inline void done_library(FT_Library library) noexcept { FT_Done_FreeType(library); }
using FtFacePtr = std::unique_ptr<FT_FaceRec_, Deleter<FT_FaceRec_, &done_face>>;
using FtLibraryPtr = std::unique_ptr<FT_LibraryRec_, Deleter<FT_LibraryRec_, &done_library>>;

}  // namespace mathpractice::handles
