/* The process description language: definitions of sorts, then definitions of processes. */
%require "3.6"
%define api.prefix {pa}
%define api.pure full
%define api.value.type {const char*}
%define parse.error verbose

%param {void* scanner}
%parse-param {zel::pa::Reader& reader}

%code requires {
namespace zel::pa {
class Reader;
}
}

%code {
#include "paReader.h"

int palex(PASTYPE* value, void* scanner);

static void paerror(void*, zel::pa::Reader& reader, const char* message) { reader.reportError(message); }
}

/* Syntax errors list the expected tokens in this order. */
%token END 0 "$end"
%token UNKNOWN OUTLINE NAME ACTION ACTIONS INITIAL_STATE FINAL_STATES PROCESS SORT TRANSITIONS
%token ',' '=' '+' '.'

/* An error rule takes in the definitions that follow it, and a "#" line may belong to either half of the file.
   Shifting settles both. */
%expect 14

%%

start: sorts processes ;

sorts: sort sorts | %empty ;

sort:
  OUTLINE                                      { zel::printOutline($1); }
| SORT NAME { reader.beginSort($2); } elements { reader.endDefinition(); }
| error sorts                                  { yyerrok; }
;

elements: element ',' elements | element ;

element: NAME { reader.addAction($1); } ;

processes: process processes | %empty ;

process:
  OUTLINE         { zel::printOutline($1); }
| PROCESS NAME    { reader.beginProcess($2); }
  SORT sortName actions INITIAL_STATE initialState finalStates TRANSITIONS equations
                  { reader.endDefinition(); }
| error processes { yyerrok; }
;

sortName: NAME { reader.setSort($1); } ;

actions: %empty | ACTIONS actionNames { reader.deprecateActions(); } ;

actionNames: %empty | ACTION ',' actionNames | ACTION ;

initialState: NAME { reader.setInitial($1); } ;

finalStates: %empty | FINAL_STATES finalNames ;

finalNames: %empty | NAME { reader.markFinal($1); } finalNames ;

equations: equation equations | %empty ;

equation: NAME { reader.beginEquation($1); } '=' alternatives ;

alternatives: alternative '+' alternatives | alternative ;

alternative: ACTION '.' NAME { if (!reader.addTransition($1, $3)) YYERROR; } ;
