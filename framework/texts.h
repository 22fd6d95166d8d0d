#pragma once

#include "framework/cp866.h"

// Every text the checker shows or writes, as CP866 bytes.
namespace texts {

// Verdict descriptions.
inline constexpr auto kOk = Cp866(u8"ok");
inline constexpr auto kWrongAnswer = Cp866(u8"WA Неверный ответ");
inline constexpr auto kPresentationError = Cp866(u8"PE Неверный формат вывода");
inline constexpr auto kCheckerError = Cp866(u8"ОШИБКА");
inline constexpr auto kPartialPrefix = Cp866(u8"PC");
inline constexpr auto kPartialSuffix = Cp866(u8" Частично верный ответ");

// Reporting.
inline constexpr auto kExtraOutput = Cp866(u8"Лишняя информация в выходном файле");
inline constexpr auto kInvalidVerdictCode = Cp866(u8"Неверный код результата проверки");
inline constexpr auto kCannotWriteResult = Cp866(u8"Невозможно создать файл с результатом проверки ");
inline constexpr auto kResultNumber = Cp866(u8".Result Number = ");
inline constexpr auto kResultDescription = Cp866(u8".Result Description = ");
inline constexpr auto kCheckComments = Cp866(u8".Check Comments = ");
inline constexpr auto kLineEnd = Cp866(u8"\r\n");

// Command line.
inline constexpr auto kUsageHeader =
    Cp866(u8"Тестирующая программа должна вызываться со следующими параметрами:");
inline constexpr auto kUsageArguments =
    Cp866(u8" <input file> <output file> <answer file> [<result file>]");

// Check streams.
inline constexpr auto kMissingFile = Cp866(u8"Отсутствует файл ");
inline constexpr auto kCannotOpenFile = Cp866(u8"Ошибка открытия файла ");
inline constexpr auto kReadError = Cp866(u8"Ошибка чтения файла");
inline constexpr auto kReadPastEnd = Cp866(u8"Чтение после конца файла");
inline constexpr auto kTokenTooLong = Cp866(u8"Слишком длинная строка во входном файле");
inline constexpr auto kNameSuffixOpen = Cp866(u8" (");
inline constexpr auto kNameSuffixClose = Cp866(u8")");

// Real numbers.
inline constexpr auto kUnexpectedEndReal =
    Cp866(u8"Неожиданный конец файла, ожидалось вещественное число");
inline constexpr auto kInsteadOf = Cp866(u8"Вместо \"");
inline constexpr auto kRealExpected = Cp866(u8"\" ожидалось вещественное число");

}  // namespace texts
