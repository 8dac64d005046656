// The help programs' library: strings, files and directory lists, navigation
// databases, archive members, page templates, HTML pages and the numbered
// messages of the configuration tool. Shared by rkqcfg and the help CGI programs.
#pragma once

#include "html.h"
#include "messages.h"
#include "nav_db.h"
#include "page_template.h"
#include "stdio_file.h"
#include "text_string.h"
#include "toc_view.h"
#include "zip_archive.h"
