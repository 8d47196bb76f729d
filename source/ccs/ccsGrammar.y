/* The CCS-like language. Each item is carried out as soon as it has been read. */
%require "3.6"
%define api.prefix {ccs}
%define api.pure full
%define api.value.type union
%define parse.error verbose

%param {void* scanner}
%parse-param {zel::ccs::Reader& reader}

%code requires {
#include "ccsReader.h"
}

%code {
using namespace zel::ccs;

// The stack does not grow, so every symbol and every action inside a rule counts towards how deeply a file may
// nest.
#define YYINITDEPTH 200
#define YYMAXDEPTH YYINITDEPTH

int ccslex(CCSSTYPE* value, void* scanner);
char* ccsget_text(void* scanner);

static void ccserror(void* scanner, Reader&, const char* message) {
  reportError(message, ccsget_text(scanner));
}
}

/* Syntax errors list the expected tokens in this order. */
%token END 0 "$end"
%token UNKNOWN
%token <const char*> OUTLINE
%token PROCESS
%token <const char*> NAME ACTION
%token SEP NET CIRCUIT COMPOSITION ONTHEFLY RAW FULL TRACE WEAK STRONG
%token INTERLEAVE SYNCHRONOUS COMPOSE MULTIWAY STARTPARTIAL ENDPARTIAL PROPERTY AUTOMATON PRODUCT SYNPROD
%token <const char*> FORMULA
%token '+' '=' '@' '(' ')' ',' '[' ']' '/' '\\'

%left '+'
%precedence SEP

%type <const char*> sort
%type <bool> onthefly
%type <zel::ccs::Keyword> keyword
%type <zel::ccs::Prefix> cprefix pprefix minimization
%type <zel::ccs::Operator> compbody

%%

start: body ;

body:
  %empty
| body OUTLINE { zel::printOutline($2); }
| body process
| body PROCESS process
| body onthefly cprefix keyword { reader.chooseNet($4, $3, $2); } net
| body PROPERTY property
| body AUTOMATON automaton
| body PRODUCT product
| body operator     { reportStrayOperator(); }
| body STARTPARTIAL { reportStrayPartial(); }
;

operator: INTERLEAVE | SYNCHRONOUS | COMPOSE | MULTIWAY ;

property: NAME FORMULA { storeProperty($1, $2); } ;

automaton: NAME '=' NAME '@' NAME { buildAutomaton($1, $3, $5); } ;

product:
  NAME { reader.beginProduct($1); } '=' '(' NAME SYNPROD NAME ')' restrlist { reader.endProduct($1, $5, $7); }
;

sort: '(' NAME ')' { $$ = $2; } | %empty { $$ = nullptr; } ;

process:
  NAME         { reader.beginDefinition($1); }
  sort         { reader.setDefinitionSort($3); }
  '=' procbody { reader.definition().finish(); }
;

procbody:
  NAME { reader.beginRenaming(); } renlist { reader.addReference($1); }
| procbody '+' procbody                    { reader.definition().sum(); }
| '(' procbody ')'                         { reader.definition().group(); }
| ACTION SEP procbody                      { reader.definition().prefix($1); }
| '(' tracelist ')' SEP procbody           { reader.definition().prefixTraces(); }
;

tracelist:
  '(' tracelist ')' SEP onetrace               { reader.definition().concatTraces(); }
| '(' tracelist ')' SEP onetrace '+' tracelist { reader.definition().concatAndJoinTraces(); }
| onetrace '+' tracelist                       { reader.definition().joinTraces(); }
| onetrace
;

onetrace:
  '(' tracelist ')'
| ACTION SEP onetrace { reader.definition().extendTraces($1); }
| ACTION              { reader.definition().beginTrace($1); }
;

onthefly: ONTHEFLY { $$ = true; } | %empty { $$ = false; } ;

keyword:
  COMPOSITION { $$ = Keyword::composition; }
| NET         { $$ = Keyword::net; }
| CIRCUIT     { $$ = Keyword::circuit; }
;

minimization:
  TRACE  { $$ = Prefix::trace; }
| WEAK   { $$ = Prefix::weak; }
| STRONG { $$ = Prefix::strong; }
;

pprefix: minimization | %empty { $$ = Prefix::none; } ;

cprefix:
  minimization
| RAW    { $$ = Prefix::raw; }
| FULL   { $$ = Prefix::full; }
| %empty { $$ = Prefix::none; }
;

net:
  NAME         { reader.beginNet($1); }
  sort         { reader.setNetSort($3); }
  '=' compbody { reader.endNet($6); }
;

compbody:
  COMPOSE '(' proclist ')' restrlist                  { $$ = Operator::compose; }
| '(' oneproc COMPOSE composein ')' restrlist         { $$ = Operator::compose; }
| MULTIWAY '(' proclist ')' restrlist                 { $$ = Operator::multiway; }
| oneproc STARTPARTIAL actionlist ENDPARTIAL oneproc  { $$ = Operator::partial; }
| INTERLEAVE '(' proclist ')'                         { $$ = Operator::interleave; }
| '(' oneproc INTERLEAVE interleavein ')'             { $$ = Operator::interleave; }
| SYNCHRONOUS '(' proclist ')'                        { $$ = Operator::synchronous; }
| '(' oneproc SYNCHRONOUS synchronousin ')'           { $$ = Operator::synchronous; }
;

composein: oneproc COMPOSE composein | oneproc ;

interleavein: oneproc INTERLEAVE interleavein | oneproc ;

synchronousin: oneproc SYNCHRONOUS synchronousin | oneproc ;

proclist: proclist ',' oneproc | oneproc ;

oneproc: pprefix NAME { reader.beginRenaming(); } renlist { reader.addInstance($1, $2); } ;

actionlist: oneaction ',' moreactions | oneaction | %empty ;

moreactions: moreactions ',' oneaction | oneaction ;

oneaction: NAME { reader.listAction($1); } ;

restrlist: restrlist '\\' oneaction | %empty ;

renlist: renlist '[' renaction ']' | %empty ;

renaction:
  NAME '/' NAME     { reader.renaming().add($1, $3); }
| ACTION '/' NAME   { reader.renaming().addHiding($1, $3); }
| NAME '/' ACTION   { reader.renaming().refuseOldAction($3); }
| ACTION '/' ACTION { Renaming::refuseTwoActions(); }
;
