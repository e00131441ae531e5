#pragma once
// Everything a form unit uses, as one include.
#include "Application.h"
#include "Form.h"
#include "Label.h"
#include "Memo.h"
#include "PageControl.h"
#include "Panel.h"
#include "Shape.h"
#include "Shell.h"
#include "StaticText.h"
#include "TabSheet.h"
