<?php
// Lists what PHP made of a request, in the form that form_parsers_test.cpp describes.
foreach (['query' => $_GET, 'field' => $_POST] as $kind => $variables)
    foreach ($variables as $name => $values)
        foreach ((array) $values as $value)
            echo "$kind $name", is_array($values) ? '[]' : '', "=$value\n";
foreach ($_FILES as $name => $file)
    echo "file $name={$file['name']} {$file['type']} ", md5_file($file['tmp_name']), "\n";
