// Resource ids of the menu tests' own templates and bitmaps.
#pragma once

#define IDM_TEST_SEPARATOR_TEXT 201
#define IDM_TEST_TOP_LEVEL 202
#define IDM_TEST_ACCELERATORS 203
#define IDM_TEST_SEARCH 204
#define IDM_TEST_RAW_END 205
#define IDM_TEST_TRUNCATED 206
#define IDM_TEST_MISSING 299

#define IDB_TEST_SIXTEEN 301
#define IDB_TEST_TRUECOLOUR 302
#define IDB_TEST_MISSING 399
