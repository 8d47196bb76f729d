/* The formula language. A syntax error names the expected tokens in the order in which they are declared. */
%define api.pure full
%define api.prefix {mc}
%define api.token.prefix {TOKEN_}
%define parse.error verbose
%expect 0

%param {void* scanner}
%parse-param {zel::mc::Reader& reader} {zel::mc::Evaluator& terms}

%code requires {
#include "mcReader.h"
}

%union {
  zel::mc::Term* term;
  zel::mc::Operator op;
}

%code {
using enum zel::mc::Operator;

int mclex(MCSTYPE* value, void* scanner);

static void mcerror(void*, zel::mc::Reader& reader, zel::mc::Evaluator&, const char* message) {
  reader.error(message);
}
}

%token END 0 "$end"
%token <term> OUTLINE
%token PROPERTY ASSIGN E A UNTIL EX AX EF AF EG AG EE AA UNLESS EEX AAX EEF AAF EEG AAG
%token NOT AND OR EQV IMPL VALTRUE VALFALSE
%token <term> ACTION
%token TAU EPSILON
%token <term> NAME

%type <term> actl std_actl unless_actl actl1 actl2 next_actions modal_actions single_act act_form vis_act_form
%type <op> until next eventually globally step_ahead

/* A form marked OPEN_ENDED takes all that follows as its last operand. An opening bracket always continues
   the innermost form that it can. */
%precedence OPEN_ENDED
%nonassoc IMPL
%nonassoc EQV
%left OR
%left AND
%precedence NOT
%precedence '<' '{'

%%

/* Left recursion, so that the stack limits the nesting of one formula and not the length of a text. */
formulas
  : entry
  | formulas entry
  ;

entry
  : OUTLINE                                 { reader.lineout($1); }
  | formula
  ;

formula
  : name formula
  | actl ';'                                { reader.completeFormula($1); }
  | error ';'                               { yyerrok; reader.abandonFormula(); }
  ;

name
  : PROPERTY NAME ASSIGN                    { reader.nameFormula($2); }
  | NAME ASSIGN                             { reader.nameFormula($1); }
  ;

actl
  : VALTRUE                                 { $$ = terms.constant(true); }
  | VALFALSE                                { $$ = terms.constant(false); }
  | NOT actl                                { $$ = terms.apply(kNot, $2, nullptr); }
  | actl AND actl                           { $$ = terms.apply(kAnd, $1, $3); }
  | actl OR actl                            { $$ = terms.apply(kOr, $1, $3); }
  | actl EQV actl                           { $$ = terms.apply(kEqv, $1, $3); }
  | actl IMPL actl                          { $$ = terms.apply(kImpl, $1, $3); }
  | '(' actl ')'                            { $$ = terms.parenthesised($2); }
  | std_actl
  | unless_actl
  ;

std_actl
  : until '[' actl '{' vis_act_form '}' UNTIL '{' vis_act_form '}' actl ']'
                                            { $$ = terms.apply($1, $3, $11, $5, $9); }
  | until '[' actl '{' vis_act_form '}' UNTIL actl ']'
                                            { $$ = terms.apply($1, $3, $8, $5); }
  | until '[' actl UNTIL actl ']'           { $$ = terms.apply($1, $3, $5, terms.unwrittenActions()); }
  | next '{' next_actions actl              %prec OPEN_ENDED { $$ = terms.apply($1, nullptr, $4, nullptr, $3); }
  | eventually actl                         %prec NOT { $$ = terms.apply($1, nullptr, $2); }
  | globally actl                           %prec NOT { $$ = terms.apply($1, $2, nullptr); }
  | actl '<' modal_actions actl             %prec OPEN_ENDED { $$ = terms.apply(kHME, $1, $4, nullptr, $3); }
  | '<' modal_actions actl                  %prec OPEN_ENDED { $$ = terms.apply(kHME, nullptr, $3, nullptr, $2); }
  | '[' vis_act_form ']' actl               %prec OPEN_ENDED { $$ = terms.apply(kHMA, nullptr, $4, nullptr, $2); }
  | '[' EPSILON ']' actl                    %prec OPEN_ENDED
                                            { $$ = terms.apply(kHMA, nullptr, $4, nullptr, terms.epsilon()); }
  ;

until      : E  { $$ = kEU; } | A  { $$ = kAU; } ;
next       : EX { $$ = kEX; } | AX { $$ = kAX; } ;
eventually : EF { $$ = kEF; } | AF { $$ = kAF; } ;
globally   : EG { $$ = kEG; } | AG { $$ = kAG; } ;

/* These two include their closing bracket, so that a message names it only where nothing else can follow. */
next_actions
  : vis_act_form '}'
  | TAU '}'                                 { $$ = terms.tau(); }
  ;

modal_actions
  : vis_act_form '>'
  | EPSILON '>'                             { $$ = terms.epsilon(); }
  ;

unless_actl
  : EE '[' actl1 UNTIL actl1 ']'            { $$ = terms.apply(kEEU, $3, $5); }
  | AA '[' actl1 UNTIL actl1 ']'            { $$ = terms.apply(kAAU, $3, $5); }
  | EE '[' actl1 UNLESS actl1 ']'           { $$ = terms.apply(kEEW, $3, $5); }
  | AA '[' actl1 UNLESS actl1 ']'           { $$ = terms.apply(kAAW, $3, $5); }
  | EE '[' actl2 UNTIL actl1 ']'            { $$ = terms.apply(kNonStrictEEU, $3, $5); }
  | AA '[' actl2 UNTIL actl1 ']'            { $$ = terms.apply(kNonStrictAAU, $3, $5); }
  | EE '[' actl2 UNLESS actl1 ']'           { $$ = terms.apply(kNonStrictEEW, $3, $5); }
  | AA '[' actl2 UNLESS actl1 ']'           { $$ = terms.apply(kNonStrictAAW, $3, $5); }
  | step_ahead actl1                        { $$ = terms.apply($1, nullptr, $2); }
  | EEG actl1                               { $$ = terms.apply(kEEG, $2, nullptr); }
  | AAG actl1                               { $$ = terms.apply(kAAG, $2, nullptr); }
  | EEG actl2                               { $$ = terms.apply(kNonStrictEEG, $2, nullptr); }
  | AAG actl2                               { $$ = terms.apply(kNonStrictAAG, $2, nullptr); }
  ;

step_ahead : EEX { $$ = kEEX; } | AAX { $$ = kAAX; } | EEF { $$ = kEEF; } | AAF { $$ = kAAF; } ;

actl1
  : '{' act_form '}' actl                   %prec OPEN_ENDED { $$ = terms.operand($2, $4); }
  | '{' act_form '}'                        %prec OPEN_ENDED { $$ = terms.actionsAlone($2); }
  | actl                                    %prec OPEN_ENDED { $$ = terms.formulaAlone($1); }
  ;

actl2
  : actl '{' act_form '}'                   { $$ = terms.nonStrictOperand($1, $3); }
  ;

single_act
  : VALTRUE                                 { $$ = terms.constantActions(true); }
  | VALFALSE                                { $$ = terms.constantActions(false); }
  | ACTION                                  { $$ = terms.action($1); }
  ;

act_form
  : TAU                                     { $$ = terms.tau(); }
  | single_act
  | NOT act_form                            { $$ = terms.connectActions(kNot, $2, nullptr); }
  | act_form AND act_form                   { $$ = terms.connectActions(kAnd, $1, $3); }
  | act_form OR act_form                    { $$ = terms.connectActions(kOr, $1, $3); }
  | act_form EQV act_form                   { $$ = terms.connectActions(kEqv, $1, $3); }
  | act_form IMPL act_form                  { $$ = terms.connectActions(kImpl, $1, $3); }
  | '(' act_form ')'                        { $$ = terms.parenthesisedActions($2); }
  ;

/* As act_form, without TAU. */
vis_act_form
  : single_act
  | NOT vis_act_form                        { $$ = terms.connectActions(kNot, $2, nullptr); }
  | vis_act_form AND vis_act_form           { $$ = terms.connectActions(kAnd, $1, $3); }
  | vis_act_form OR vis_act_form            { $$ = terms.connectActions(kOr, $1, $3); }
  | vis_act_form EQV vis_act_form           { $$ = terms.connectActions(kEqv, $1, $3); }
  | vis_act_form IMPL vis_act_form          { $$ = terms.connectActions(kImpl, $1, $3); }
  | '(' vis_act_form ')'                    { $$ = terms.parenthesisedActions($2); }
  ;
