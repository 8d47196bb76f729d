/* Zel: symbolic verification of concurrent systems. What all of its packages share. */
#ifndef ZEL_ZEL_H
#define ZEL_ZEL_H

/* Marks what the shared library exports; everything else is hidden. */
#define ZEL_API __attribute__((visibility("default")))

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

/* TRUE or FALSE. */
typedef char Zel_Boolean;

/* A text from malloc. Texts that an operation only reads are passed as const char*. */
typedef char* Zel_String;

#endif
