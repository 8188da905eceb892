// The framework in one include: application, windows, dialogs, controls, menus and GDI wrappers.
#pragma once

#include <windows.h>

#include "framework/CBitmap.h"
#include "framework/CBrush.h"
#include "framework/CButton.h"
#include "framework/CClientDC.h"
#include "framework/CDC.h"
#include "framework/CDataExchange.h"
#include "framework/CDialog.h"
#include "framework/CFont.h"
#include "framework/CFrameWnd.h"
#include "framework/CMenu.h"
#include "framework/CPaintDC.h"
#include "framework/CPen.h"
#include "framework/CRect.h"
#include "framework/CScopedSelect.h"
#include "framework/CStatic.h"
#include "framework/CWinApp.h"
#include "framework/CWindowDC.h"
#include "framework/CWnd.h"
