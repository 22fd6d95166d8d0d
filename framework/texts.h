/*
 * Turns Russian and ASCII literals into CP866 constants while compiling, so at run time there is
 * no conversion and nothing to initialise. Each literal takes one path: u8 text, Cp866, its view,
 * then a constexpr ShortText. Many constants are fragments rather than full messages, and a report
 * is made by joining them with names and numbers. The spaces, quotes and brackets at their edges
 * are therefore part of the wording, and trimming one breaks the joined line.
 */
#pragma once

#include "framework/cp866.h"
#include "realcheck/short_text.h"

namespace realcheck {

// Every text the checker shows or writes, as CP866 bytes.
namespace texts {

// Being consteval, it must finish during compilation: a literal whose conversion is not a constant
// expression stops the build instead of giving a wrong message later. The parameter accepts u8
// literals only, and N counts the final zero, so u8"ok" gives N = 3. A new text must keep to
// characters CP866 has; angle quotes and the long dash are not among them.
template <std::size_t N>
consteval ShortText SystemText(const char8_t (&utf8)[N]) {
  // The Cp866 result is a temporary, gone once this statement ends. The ShortText must hold the
  // bytes itself, since a constexpr constant pointing into a dead temporary would not compile.
  return ShortText(Cp866(utf8).View());
}

// Verdict descriptions.
inline constexpr ShortText kOk = SystemText(u8"ok");
// CP866 spends one byte on a Cyrillic letter, so this text is 17 bytes long, against 30 in UTF-8.
// Lengths and columns taken from these constants count characters.
inline constexpr ShortText kWrongAnswer = SystemText(u8"WA Неверный ответ");
inline constexpr ShortText kPresentationError = SystemText(u8"PE Неверный формат вывода");
inline constexpr ShortText kCheckerError = SystemText(u8"ОШИБКА");
// There is no space at the end here, while the suffix begins with one. Whatever is put between
// them touches the prefix: "PC", "50" and the suffix give "PC50 Частично верный ответ".
inline constexpr ShortText kPartialPrefix = SystemText(u8"PC");
inline constexpr ShortText kPartialSuffix = SystemText(u8" Частично верный ответ");

// Reporting.
inline constexpr ShortText kExtraOutput = SystemText(u8"Лишняя информация в выходном файле");
inline constexpr ShortText kInvalidVerdictCode = SystemText(u8"Неверный код результата проверки");
inline constexpr ShortText kCannotWriteResult = SystemText(u8"Невозможно создать файл с результатом проверки ");
inline constexpr ShortText kResultNumber = SystemText(u8".Result Number = ");
inline constexpr ShortText kResultDescription = SystemText(u8".Result Description = ");
inline constexpr ShortText kCheckComments = SystemText(u8".Check Comments = ");
// The carriage return is spelled out, so the bytes must go through a binary stream. Text mode on
// Windows would expand the line feed again and write CR CR LF.
inline constexpr ShortText kLineEnd = SystemText(u8"\r\n");

// Command line.
inline constexpr ShortText kUsageHeader =
    SystemText(u8"Тестирующая программа должна вызываться со следующими параметрами:");
// The leading space lets this follow a program name directly. Square brackets mark the optional
// argument.
inline constexpr ShortText kUsageArguments =
    SystemText(u8" <input file> <output file> <answer file> [<result file>]");

// The output validator's command line and feedback files.
inline constexpr ShortText kValidatorUsageArguments =
    SystemText(u8" <input file> <answer file> <feedback dir> < <output file>");
inline constexpr ShortText kUnknownFlag = SystemText(u8"Неизвестный параметр проверки ");
inline constexpr ShortText kFeedbackDirectoryUnwritable = SystemText(u8"Нет доступа на запись в каталог ");
inline constexpr ShortText kCannotWriteFeedback = SystemText(u8"Невозможно создать файл ");
inline constexpr ShortText kCannotRemoveFeedback = SystemText(u8"Невозможно удалить файл ");
inline constexpr ShortText kFeedbackSeparator = SystemText(u8": ");
inline constexpr ShortText kStandardInputName = SystemText(u8"стандартный ввод");

// A check's own arguments.
inline constexpr ShortText kMalformedArgument = SystemText(u8"Неверное значение параметра проверки ");
inline constexpr ShortText kRepeatedArgument = SystemText(u8"Повторный параметр проверки ");
inline constexpr ShortText kMissingArgumentValue = SystemText(u8"Нет значения параметра проверки ");
inline constexpr ShortText kUndeclaredArgument = SystemText(u8"Неверное обращение к параметру проверки ");
inline constexpr ShortText kTooManyDeclaredArguments = SystemText(u8"Слишком много параметров проверки");

// CMS's command line and outcome.
inline constexpr ShortText kCmsUsageArguments = SystemText(u8" <input file> <answer file> <output file>");
inline constexpr ShortText kCannotWriteStandardOutput = SystemText(u8"Ошибка записи в стандартный вывод");
// The bare "<" is shell redirection and the bracketed words are placeholders. Argument order
// differs between the usage texts: the answer file comes last of the three files in
// kUsageArguments but before the output file in kCmsUsageArguments, so one cannot stand in for
// another.
inline constexpr ShortText kCmsManagerUsageArguments =
    SystemText(u8" <from submission> <to submission> < <input file>");
inline constexpr ShortText kWriteError = SystemText(u8"Ошибка записи в файл ");

// Streams a check writes, and what a protocol cannot deliver.
inline constexpr ShortText kStoppedReading = SystemText(u8"Решение перестало читать входные данные");
// The number goes after a colon, so the Russian noun needs no agreement with it: the same words
// serve 1, 2 and 5.
inline constexpr ShortText kWrongDecimals = SystemText(u8"Неверное число знаков после точки: ");
inline constexpr ShortText kNotANumberWritten = SystemText(u8"Вывод значения, не являющегося числом");
inline constexpr ShortText kNoInteraction = SystemText(u8"Протокол проверки не поддерживает взаимодействие с решением");
inline constexpr ShortText kNoNextPass = SystemText(u8"Протокол проверки не поддерживает следующий проход");
inline constexpr ShortText kNoScore = SystemText(u8"Протокол проверки не поддерживает оценку в баллах");
inline constexpr ShortText kNoScoreMultiplier = SystemText(u8"Протокол проверки не поддерживает долю оценки");

// Scores.
inline constexpr ShortText kInvalidScore = SystemText(u8"Неверная оценка ");
inline constexpr ShortText kInvalidScoreMultiplier = SystemText(u8"Неверная доля оценки ");

// Check streams.
inline constexpr ShortText kMissingFile = SystemText(u8"Отсутствует файл ");
inline constexpr ShortText kCannotOpenFile = SystemText(u8"Ошибка открытия файла ");
// Unlike kCannotOpenFile, this ends without a space. A name fits after it through kNameSuffixOpen
// and kNameSuffixClose, which bring their own: "Ошибка чтения файла (a.txt)".
inline constexpr ShortText kReadError = SystemText(u8"Ошибка чтения файла");
inline constexpr ShortText kReadPastEnd = SystemText(u8"Чтение после конца файла");
inline constexpr ShortText kTokenTooLong = SystemText(u8"Слишком длинная строка во входном файле");
inline constexpr ShortText kNameSuffixOpen = SystemText(u8" (");
inline constexpr ShortText kNameSuffixClose = SystemText(u8")");

// Real numbers.
inline constexpr ShortText kUnexpectedEndReal =
    SystemText(u8"Неожиданный конец файла, ожидалось вещественное число");
// Leaves a quote open that kRealExpected or kIntegerExpected closes, as in: Вместо "abc" ожидалось
// целое число.
inline constexpr ShortText kInsteadOf = SystemText(u8"Вместо \"");
inline constexpr ShortText kRealExpected = SystemText(u8"\" ожидалось вещественное число");

// Integers and words.
inline constexpr ShortText kUnexpectedEndInteger = SystemText(u8"Неожиданный конец файла, ожидалось целое число");
inline constexpr ShortText kIntegerExpected = SystemText(u8"\" ожидалось целое число");
inline constexpr ShortText kUnexpectedEndWord = SystemText(u8"Неожиданный конец файла, ожидалось слово");

// Strict reading: "Строка 3, столбец 7, a[2]: ожидалось ..., найдено ...".
inline constexpr ShortText kStrictLine = SystemText(u8"Строка ");
inline constexpr ShortText kStrictColumn = SystemText(u8", столбец ");
// Needed only when the value has a name; without one, kStrictPositionEnd follows the column at
// once: "Строка 3, столбец 7: ".
inline constexpr ShortText kStrictNameSeparator = SystemText(u8", ");
inline constexpr ShortText kStrictPositionEnd = SystemText(u8": ");
inline constexpr ShortText kStrictFoundSeparator = SystemText(u8", ");
inline constexpr ShortText kElement = SystemText(u8"элемент ");
// The expected and found texts start in lower case because they continue a line after the
// position. Those ending in a space need an operand; the others are complete.
inline constexpr ShortText kExpectedSpace = SystemText(u8"ожидался пробел");
inline constexpr ShortText kExpectedLineFeed = SystemText(u8"ожидался перевод строки");
// Already holds both the expected and the found half, so joining a found text to it would say the
// same twice.
inline constexpr ShortText kCarriageReturnBeforeLineFeed =
    SystemText(u8"ожидался перевод строки (LF), найдены возврат каретки и перевод строки (CR LF)");
inline constexpr ShortText kExpectedEnd = SystemText(u8"ожидался конец файла");
inline constexpr ShortText kExpectedInteger = SystemText(u8"ожидалось целое число ");
inline constexpr ShortText kExpectedReal = SystemText(u8"ожидалось вещественное число ");
// Joins after kExpectedInteger or kExpectedReal: "ожидалось целое число от 1 до 10".
inline constexpr ShortText kRangeFrom = SystemText(u8"от ");
inline constexpr ShortText kRangeTo = SystemText(u8" до ");
// This and the similar texts below concern spelling, not value: 007, +7 or -0 can be within range
// and still be refused.
inline constexpr ShortText kExpectedIntegerWithoutLeadingZeros =
    SystemText(u8"ожидалось целое число без ведущих нулей");
inline constexpr ShortText kExpectedIntegerWithoutPlus = SystemText(u8"ожидалось целое число без знака \"+\"");
inline constexpr ShortText kExpectedRealWithoutLeadingZeros =
    SystemText(u8"ожидалось вещественное число без ведущих нулей");
inline constexpr ShortText kExpectedRealWithoutPlus = SystemText(u8"ожидалось вещественное число без знака \"+\"");
inline constexpr ShortText kExpectedRealWithoutExponent = SystemText(u8"ожидалось вещественное число без экспоненты");
inline constexpr ShortText kExpectedZeroWithoutMinus = SystemText(u8"ожидался ноль без знака \"-\"");
inline constexpr ShortText kExpectedDecimals = SystemText(u8"ожидалось цифр после точки: ");
inline constexpr ShortText kExpectedNumber = SystemText(u8"ожидалось число ");
// The four bounds differ at equality: "не меньше 5" admits 5, "больше 5" does not. The same holds
// for "не больше" and "меньше".
inline constexpr ShortText kNotBelow = SystemText(u8"не меньше ");
inline constexpr ShortText kAbove = SystemText(u8"больше ");
inline constexpr ShortText kNotAbove = SystemText(u8"не больше ");
inline constexpr ShortText kBelow = SystemText(u8"меньше ");
// Carries its own dative form of the noun, so kElement cannot be joined here.
inline constexpr ShortText kExpectedNotEqualToElement = SystemText(u8"ожидалось число, не равное элементу ");
// The closing quote is not included and has to be added after the quoted text; kFoundToken needs
// the same.
inline constexpr ShortText kExpectedFixed = SystemText(u8"ожидалось \"");
inline constexpr ShortText kExpectedTokenLength = SystemText(u8"ожидалось слово длины ");
inline constexpr ShortText kExpectedLineLength = SystemText(u8"ожидалась строка длины ");
inline constexpr ShortText kExpectedAllowedCharacter = SystemText(u8"ожидался допустимый символ");
inline constexpr ShortText kFoundEnd = SystemText(u8"найден конец файла");
// Blank characters are named in words, as they would be invisible inside quotes. The verb agrees
// with each noun's gender, so the nouns are not interchangeable.
inline constexpr ShortText kFoundLineFeed = SystemText(u8"найден перевод строки");
inline constexpr ShortText kFoundCarriageReturn = SystemText(u8"найден возврат каретки");
inline constexpr ShortText kFoundSpace = SystemText(u8"найден пробел");
inline constexpr ShortText kFoundTab = SystemText(u8"найдена табуляция");
inline constexpr ShortText kFoundToken = SystemText(u8"найдено \"");
// Opens a bracket that must be closed after the byte's number.
inline constexpr ShortText kFoundByteCode = SystemText(u8" (байт ");
// Gives only a lower bound, so it can be reported without reading the token to its end;
// kFoundTokenOfLength needs the exact length. The two line texts differ in the same way.
inline constexpr ShortText kFoundTokenLonger = SystemText(u8"найдено слово длиннее ");
inline constexpr ShortText kFoundTokenOfLength = SystemText(u8"найдено слово длины ");
inline constexpr ShortText kFoundLineLonger = SystemText(u8"найдена строка длиннее ");
inline constexpr ShortText kFoundLineOfLength = SystemText(u8"найдена строка длины ");
// A strict read the validator itself asked for wrongly.
inline constexpr ShortText kBadStrictBound = SystemText(u8"Неверные границы проверки ");
inline constexpr ShortText kBadStrictLength = SystemText(u8"Неверные границы длины");
inline constexpr ShortText kHeldTooSmall = SystemText(u8"Недостаточно места для чтения");

// The input validator and its constraint report.
inline constexpr ShortText kTestRejected = SystemText(u8"Тест не соответствует формату");
inline constexpr ShortText kBadConstraintName = SystemText(u8"Неверное имя значения ");
inline constexpr ShortText kTooManyConstraints = SystemText(u8"Слишком много именованных значений");

}  // namespace texts

}  // namespace realcheck
