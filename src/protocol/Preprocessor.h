#pragma once

// Small preprocessor helpers for the declarative message and operation tables.
// PLJ_PP_FOR_EACH(m, a, b, c)  -> m(a) m(b) m(c)
// PLJ_PP_LIST(m, a, b, c)      -> m(a), m(b), m(c)
// Up to 256 items (four levels of four-fold rescans).

#define PLJ_PP_PARENS ()

#define PLJ_PP_EXPAND(...) \
    PLJ_PP_EXPAND4(PLJ_PP_EXPAND4(PLJ_PP_EXPAND4(PLJ_PP_EXPAND4(__VA_ARGS__))))
#define PLJ_PP_EXPAND4(...) \
    PLJ_PP_EXPAND3(PLJ_PP_EXPAND3(PLJ_PP_EXPAND3(PLJ_PP_EXPAND3(__VA_ARGS__))))
#define PLJ_PP_EXPAND3(...) \
    PLJ_PP_EXPAND2(PLJ_PP_EXPAND2(PLJ_PP_EXPAND2(PLJ_PP_EXPAND2(__VA_ARGS__))))
#define PLJ_PP_EXPAND2(...) \
    PLJ_PP_EXPAND1(PLJ_PP_EXPAND1(PLJ_PP_EXPAND1(PLJ_PP_EXPAND1(__VA_ARGS__))))
#define PLJ_PP_EXPAND1(...) __VA_ARGS__

#define PLJ_PP_FOR_EACH(macro, ...) \
    __VA_OPT__(PLJ_PP_EXPAND(PLJ_PP_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define PLJ_PP_FOR_EACH_HELPER(macro, a1, ...) \
    macro(a1) __VA_OPT__(PLJ_PP_FOR_EACH_AGAIN PLJ_PP_PARENS(macro, __VA_ARGS__))
#define PLJ_PP_FOR_EACH_AGAIN() PLJ_PP_FOR_EACH_HELPER

#define PLJ_PP_LIST(macro, ...) __VA_OPT__(PLJ_PP_EXPAND(PLJ_PP_LIST_HELPER(macro, __VA_ARGS__)))
#define PLJ_PP_LIST_HELPER(macro, a1, ...) \
    macro(a1) __VA_OPT__(, PLJ_PP_LIST_AGAIN PLJ_PP_PARENS(macro, __VA_ARGS__))
#define PLJ_PP_LIST_AGAIN() PLJ_PP_LIST_HELPER

// For parenthesised pairs "(Type, name)".
#define PLJ_PP_PAIR_FIRST(a, b) a
#define PLJ_PP_PAIR_SECOND(a, b) b
#define PLJ_PP_FIRST(pair) PLJ_PP_PAIR_FIRST pair
#define PLJ_PP_SECOND(pair) PLJ_PP_PAIR_SECOND pair

#define PLJ_PP_STRINGIZE_COMMA(x) #x,
