/* Gate-level netlists: modules of declarations, then of gates with positional connections. */
%require "3.6"
%define api.prefix {verilog}
%define api.pure full
%define api.value.type union
%define parse.error verbose

%param {void* scanner}
%parse-param {zel::verilog::Reader& reader}

%code requires {
#include "verilogReader.h"
}

%code {
using namespace zel::verilog;

int veriloglex(VERILOGSTYPE* value, void* scanner);
char* verilogget_text(void* scanner);

static void verilogerror(void* scanner, Reader& reader, const char* message) {
  reader.recordError(message, verilogget_text(scanner));
}
}

%token END 0 "$end"
%token MODULE ENDMODULE VERILOGINPUT VERILOGOUTPUT WIRE ASSIGN FORK
%token NOT AND ANDINV OR ORINV NAND NOR XOR C CINV ME MEZ DFF DQBFF RSFF RSQBFF
%token <const char*> NAME

/* No rule accepts these: further flip-flops, the punctuation of buses, and any other character. */
%token TFF TQBFF JKFF JKQBFF BUS "$undefined" UNKNOWN

%type <const zel::verilog::Gate*> gate

%%

start: modules ;

modules: module modules | module ;

module:
  MODULE NAME                                      { reader.beginModule($2); }
  '(' list ')' ';' inout wires instances ENDMODULE { reader.endModule(); }
;

inout: inputs inout | outputs inout | %empty ;

inputs: VERILOGINPUT { reader.beginList(Role::input); } list ';' ;

outputs: VERILOGOUTPUT { reader.beginList(Role::output); } list ';' ;

wires: wire wires | %empty ;

wire: WIRE { reader.beginList(Role::wire); } list ';' ;

instances: instance ';' { reader.endStatement(); } instances | %empty ;

instance:
  ASSIGN NAME '=' NAME { reader.addAssignment($2, $4); }
| gate NAME { reader.beginList(Role::connection); } '(' list { reader.addGate($1); } ')'
;

gate:
  FORK   { $$ = &kFork; }
| NOT    { $$ = &kNot; }
| AND    { $$ = &kAnd; }
| ANDINV { $$ = &kAndInv; }
| OR     { $$ = &kOr; }
| ORINV  { $$ = &kOrInv; }
| NAND   { $$ = &kNand; }
| NOR    { $$ = &kNor; }
| XOR    { $$ = &kXor; }
| C      { $$ = &kC; }
| CINV   { $$ = &kCInv; }
| ME     { $$ = &kMe; }
| MEZ    { $$ = &kMez; }
| DFF    { $$ = &kDff; }
| DQBFF  { $$ = &kDqbff; }
| RSFF   { $$ = &kRsff; }
| RSQBFF { $$ = &kRsqbff; }
;

list: NAME { if (!reader.addName($1)) YYABORT; } morelist | %empty ;

morelist: ',' list | %empty ;
