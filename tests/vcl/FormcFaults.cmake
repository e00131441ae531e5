# formc refuses a faulty description or form class with the program's own message and writes
# nothing; the reader's own pair builds.
#   cmake -DFORMC=path/to/formc -DDFM=reader/Unit1.dfm -DHEADER=reader/Unit1.h -DWORK=dir -P FormcFaults.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${DFM}" dfm)
file(READ "${HEADER}" header)
file(MAKE_DIRECTORY "${WORK}")
set(failures 0)

# formc_case(NAME FILE FROM TO EXPECTED): FILE (dfm or header) with FROM replaced by TO must fail
# with EXPECTED as the whole of standard error; an empty EXPECTED means it must build.
function(formc_case name file from to expected)
  set(d "${dfm}")
  set(h "${header}")
  if(file STREQUAL "dfm")
    string(REPLACE "${from}" "${to}" d "${d}")
    set(changed "${d}")
    set(original "${dfm}")
  else()
    string(REPLACE "${from}" "${to}" h "${h}")
    set(changed "${h}")
    set(original "${header}")
  endif()
  if(NOT from STREQUAL "" AND changed STREQUAL original)
    message(SEND_ERROR "${name}: the text has no '${from}' to change")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
    return()
  endif()
  file(WRITE "${WORK}/${name}.dfm" "${d}")
  file(WRITE "${WORK}/${name}.h" "${h}")
  execute_process(COMMAND "${FORMC}" "${WORK}/${name}.dfm" Unit1.dfm "${WORK}/${name}.h" Unit1_dfm_form
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(STRIP "${err}" err)
  if(expected STREQUAL "")
    string(FIND "${out}" "// Generated from Unit1.dfm by formc; do not edit.\n" first)
    string(FIND "${out}" "extern const vcl::FormData Unit1_dfm_form = " symbol)
    if(NOT result EQUAL 0 OR NOT first EQUAL 0 OR symbol EQUAL -1 OR NOT err STREQUAL "")
      message(SEND_ERROR "${name}: expected a build, got status ${result}, '${err}'")
      math(EXPR n "${failures} + 1")
      set(failures ${n} PARENT_SCOPE)
    endif()
  elseif(NOT result EQUAL 1 OR NOT err STREQUAL expected OR NOT out STREQUAL "")
    message(SEND_ERROR "${name}: expected status 1 and\n  ${expected}\ngot status ${result} and\n  ${err}")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
  endif()
endfunction()

formc_case(builds dfm "" "" "")
formc_case(class dfm "object Panel1: TPanel" "object Panel1: TNoSuchPanel"
           "Unit1.dfm:18:3: Form1.Panel1: unknown class 'TNoSuchPanel'")
formc_case(property dfm "  PixelsPerInch = " "  PixelsPerInh = "
           "Unit1.dfm:16:3: Form1: unknown property 'PixelsPerInh' of TForm1")
formc_case(handler dfm "OnClick = Label11Click" "OnClick = Label99Click"
           "Unit1.dfm:243:17: Form1.Panel2.Label11: OnClick: the form has no handler named 'Label99Click'")
formc_case(value dfm "Tag = 1\n" "Tag = True\n"
           "Unit1.dfm:25:13: Form1.Panel1.Label1: Tag: expected an integer, found an identifier 'True'")
formc_case(syntax dfm "  TextHeight = 16\n" "  TextHeight 16\n"
           "Unit1.dfm:17:14: Form1: found the number 16; expected '=' after the property name 'TextHeight'")
formc_case(rootclass header "class TForm1 : public TForm {" "class TForm2 : public TForm {"
           "Unit1.dfm:1:1: Form1: the description is of class TForm1, but the form is a TForm2")
formc_case(missingcontrol header "    TLabel* Label16 = nullptr;\n"
           "    TLabel* Label16 = nullptr;\n    TLabel* Label17 = nullptr;\n"
           "Unit1.dfm:1:1: Form1: the form's field Label17 has no control of that name")
formc_case(fieldclass header "TMemo* re1 = nullptr;" "TLabel* re1 = nullptr;"
           "Unit1.dfm:255:7: Form1.PageControl1.TabSheet1.re1: the form's field re1 is a TLabel, but the description makes it a TMemo")
formc_case(missinghandler header "    void Label11Click(TObject* Sender);\n" ""
           "Unit1.dfm:243:17: Form1.Panel2.Label11: OnClick: the form has no handler named 'Label11Click'")
formc_case(noform header "public TForm {" "public TWinControl {"
           "formc: ${WORK}/noform.h: no class derived from TForm")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
