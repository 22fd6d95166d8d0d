#pragma once

#include "framework/cp866.h"
#include "realcheck/short_text.h"

namespace realcheck {

// Every text the checker shows or writes, as CP866 bytes.
namespace texts {

template <std::size_t N>
consteval ShortText SystemText(const char8_t (&utf8)[N]) {
  return ShortText(Cp866(utf8).View());
}

// Verdict descriptions.
inline constexpr ShortText kOk = SystemText(u8"ok");
inline constexpr ShortText kWrongAnswer = SystemText(u8"WA Неверный ответ");
inline constexpr ShortText kPresentationError = SystemText(u8"PE Неверный формат вывода");
inline constexpr ShortText kCheckerError = SystemText(u8"ОШИБКА");
inline constexpr ShortText kPartialPrefix = SystemText(u8"PC");
inline constexpr ShortText kPartialSuffix = SystemText(u8" Частично верный ответ");

// Reporting.
inline constexpr ShortText kExtraOutput = SystemText(u8"Лишняя информация в выходном файле");
inline constexpr ShortText kInvalidVerdictCode = SystemText(u8"Неверный код результата проверки");
inline constexpr ShortText kCannotWriteResult = SystemText(u8"Невозможно создать файл с результатом проверки ");
inline constexpr ShortText kResultNumber = SystemText(u8".Result Number = ");
inline constexpr ShortText kResultDescription = SystemText(u8".Result Description = ");
inline constexpr ShortText kCheckComments = SystemText(u8".Check Comments = ");
inline constexpr ShortText kLineEnd = SystemText(u8"\r\n");

// Command line.
inline constexpr ShortText kUsageHeader =
    SystemText(u8"Тестирующая программа должна вызываться со следующими параметрами:");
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
inline constexpr ShortText kCmsManagerUsageArguments =
    SystemText(u8" <from submission> <to submission> < <input file>");
inline constexpr ShortText kWriteError = SystemText(u8"Ошибка записи в файл ");

// Streams a check writes, and what a protocol cannot deliver.
inline constexpr ShortText kStoppedReading = SystemText(u8"Решение перестало читать входные данные");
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
inline constexpr ShortText kReadError = SystemText(u8"Ошибка чтения файла");
inline constexpr ShortText kReadPastEnd = SystemText(u8"Чтение после конца файла");
inline constexpr ShortText kTokenTooLong = SystemText(u8"Слишком длинная строка во входном файле");
inline constexpr ShortText kNameSuffixOpen = SystemText(u8" (");
inline constexpr ShortText kNameSuffixClose = SystemText(u8")");

// Real numbers.
inline constexpr ShortText kUnexpectedEndReal =
    SystemText(u8"Неожиданный конец файла, ожидалось вещественное число");
inline constexpr ShortText kInsteadOf = SystemText(u8"Вместо \"");
inline constexpr ShortText kRealExpected = SystemText(u8"\" ожидалось вещественное число");

// Integers and words.
inline constexpr ShortText kUnexpectedEndInteger = SystemText(u8"Неожиданный конец файла, ожидалось целое число");
inline constexpr ShortText kIntegerExpected = SystemText(u8"\" ожидалось целое число");
inline constexpr ShortText kUnexpectedEndWord = SystemText(u8"Неожиданный конец файла, ожидалось слово");

}  // namespace texts

}  // namespace realcheck
