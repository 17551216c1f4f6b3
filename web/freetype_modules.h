/*
 * The FreeType modules of the browser build: what draws the game's two
 * fonts (TrueType and CFF outlines, their hinting, the monochrome and
 * smooth renderers), in FreeType's own order. The drivers of the other
 * formats (Type 1, CID, PFR, Type 42, Windows FNT, PCF, BDF) and the SDF and
 * SVG renderers are left out of the engine the page downloads. Put in place
 * of FreeType's include/freetype/config/ftmodule.h by scripts/web.sh.
 */
FT_USE_MODULE(FT_Module_Class, autofit_module_class)
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Driver_ClassRec, cff_driver_class)
FT_USE_MODULE(FT_Module_Class, psaux_module_class)
FT_USE_MODULE(FT_Module_Class, psnames_module_class)
FT_USE_MODULE(FT_Module_Class, pshinter_module_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
FT_USE_MODULE(FT_Renderer_Class, ft_raster1_renderer_class)
